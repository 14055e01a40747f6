/*
 * Supplies the COM objects that carry the picture out of the program. RefCounted gives
 * PictureDataObject and PictureDropSource one reference count and QueryInterface. The data object
 * renders all of its formats once, in its constructor, through PictureRenderings. Each GetData
 * call first goes through QueryGetData's checks, then takes a fresh medium from the renderings.
 * dragPictureOut creates both objects, runs the modal DoDragDrop loop, and releases its own
 * references when the loop returns.
 */
#include "PictureDataObject.hpp"

#include <shlobj.h>

#include <vector>

#include "PictureFormats.hpp"

namespace vellumark::win32 {
namespace {

// The one reference count both objects below share the shape of.
template <typename Interface>
class RefCounted : public Interface {
public:
    // Virtual, so the delete in Release also destroys the derived object's members, such as its
    // PictureRenderings.
    virtual ~RefCounted() = default;

    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        // The count starts at 1, so the creator's reference is the first one; the Release that
        // brings it to 0 frees the object.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        // Only IUnknown and the single wrapped interface are answered; for example, asking a
        // PictureDropSource for IDataObject gives E_NOINTERFACE.
        if (iid == IID_IUnknown || iid == __uuidof(Interface)) {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

private:
    // Starts at 1, so a newly created object already belongs to its creator without an AddRef.
    LONG references_ = 1;
};

class PictureDataObject : public RefCounted<IDataObject> {
public:
    // Rendering happens here; a PlatformError from PictureRenderings leaves through the new in
    // createPictureDataObject.
    PictureDataObject(const PixelView& picture, const ModuleGrid& modules)
        : rendered_(picture, modules) {}

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!format || !medium) return E_INVALIDARG;
        // GetData reuses QueryGetData's checks, so both calls reject a request with the same error
        // code.
        const HRESULT offered = QueryGetData(format);
        if (offered != S_OK) return offered;
        *medium = {};
        // Every exception, PlatformError or allocation failure alike, becomes E_OUTOFMEMORY so
        // that none crosses the COM boundary.
        try {
            *medium = rendered_.medium(indexOf(format->cfFormat));
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        if (!format) return E_INVALIDARG;
        if (format->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
        if (format->lindex != -1) return DV_E_LINDEX;
        const std::vector<FORMATETC>& formats = rendered_.formats();
        const std::size_t index = indexOf(format->cfFormat);
        // tymed is a bit mask, and any overlap is enough: asking for "PNG" with
        // TYMED_HGLOBAL|TYMED_ISTREAM gives S_OK, and GetData then hands out an HGLOBAL.
        if (index < formats.size()) return (format->tymed & formats[index].tymed) ? S_OK : DV_E_TYMED;
        // An index equal to the count is indexOf's way of saying the format is not offered.
        return DV_E_FORMATETC;
    }

    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        // out->ptd is cleared, so a caller never reads an unset target-device pointer.
        if (out) out->ptd = nullptr;
        return E_NOTIMPL;
    }

    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        // Only the get direction is enumerated, since SetData accepts nothing.
        if (direction != DATADIR_GET) return E_NOTIMPL;
        const std::vector<FORMATETC>& offered = rendered_.formats();
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
    }

    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

private:
    // Where format stands among the offered ones; their number when it is not one.
    std::size_t indexOf(CLIPFORMAT format) const {
        const std::vector<FORMATETC>& formats = rendered_.formats();
        std::size_t index = 0;
        while (index < formats.size() && formats[index].cfFormat != format) ++index;
        return index;
    }

    PictureRenderings rendered_;
};

// The drag goes on while the left button is held, drops at its release, and
// Esc cancels it; the system's cursors show what a target would do.
class PictureDropSource : public RefCounted<IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
        // Esc is checked first, so a release in the same step still cancels the drag.
        if (escapePressed) return DRAGDROP_S_CANCEL;
        if (!(keyState & MK_LBUTTON)) return DRAGDROP_S_DROP;
        return S_OK;
    }
    // Gives the same answer for every effect, so the system draws its own cursors.
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace

IDataObject* createPictureDataObject(const PixelView& picture, const ModuleGrid& modules) {
    return new PictureDataObject(picture, modules);
}

HRESULT dragPictureOut(const PixelView& picture, const ModuleGrid& modules) {
    IDataObject* data = createPictureDataObject(picture, modules);
    // Both objects start with one reference, which the caller releases below.
    IDropSource* source = new PictureDropSource;
    DWORD effect = DROPEFFECT_NONE;
    // Only copying is allowed; the effect that the target reports is not used.
    const HRESULT result = DoDragDrop(data, source, DROPEFFECT_COPY, &effect);
    // Released after the loop returns; a target that kept the data holds its own reference.
    source->Release();
    data->Release();
    return result;
}

}  // namespace vellumark::win32
