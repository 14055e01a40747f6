/*
 * Gives a Win32 control's client area an accessible object that wraps the system's standard one.
 * answerGetObject builds the wrapper around CreateStdAccessibleObject's result and hands it to the
 * client through LresultFromObject. The wrapper answers the name, description, role and default
 * action of the object itself from the shared AccessibleFacts, and forwards the rest. With
 * childless facts it hides children through QueryInterface, get_accChildCount, get_accChild and
 * accNavigate together. The notify functions raise WinEvents so that clients ask for a changed
 * name or description again.
 */
#include "AccessibleObject.hpp"

#include <oleacc.h>

#include <atomic>

// Interface ids by __uuidof: mingw's oleacc import library also exports
// IID_IAccessible, as data of the DLL, which a plain reference would take for
// code and read wrongly.

namespace vellumark::win32 {
namespace {

// Only the object itself, CHILDID_SELF as a VT_I4 variant, gets the program's answers; any other
// child id goes to the standard object.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Clears *out before anything else, so a failing call never leaves a stale pointer. An empty text
// gives S_FALSE with a null BSTR, not an empty string. The explicit length keeps any embedded
// nulls, and char16_t and OLECHAR are both 16-bit here.
HRESULT giveText(const std::u16string& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                             static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The standard object with answers of its own for the role, the name, the
// description, and, where the facts give them, the default action and the
// children. Everything else, the state, the place, the value, is the standard
// object's.
class AccessibleObject final : public IAccessible {
public:
    // Takes over the one reference to standard that the caller passes in; the destructor releases
    // it. facts is shared, so it lives as long as clients hold this object.
    AccessibleObject(HWND control, IAccessible* standard,
                     std::shared_ptr<const AccessibleFacts> facts)
        : control_(control), standard_(standard), facts_(std::move(facts)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (!out) return E_POINTER;
        // IUnknown resolves to this wrapper too, so a client comparing identities through IUnknown
        // sees the wrapper and not the standard object.
        if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
            IsEqualIID(id, __uuidof(IAccessible))) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // A childless object has nothing to enumerate.
        if (facts_->childless && IsEqualIID(id, __uuidof(IEnumVARIANT))) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // IOleWindow, IEnumVARIANT, IAccIdentity: the standard object's.
        return standard_->QueryInterface(id, out);
    }
    // Atomic, so AddRef and Release called on different threads keep an exact count.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The result comes from the decrement itself, because references_ cannot be read once the
        // object has deleted itself at zero.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrong) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
    }

    // IAccessible: the program's own answers.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // For self an empty name in the facts gives S_FALSE, and the standard object's name is not
        // used as a fallback.
        if (!isSelf(child)) return standard_->get_accName(child, name);
        return giveText(facts_->name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!isSelf(child)) return standard_->get_accDescription(child, description);
        return giveText(facts_->description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child)) return standard_->get_accRole(child, role);
        // Checked only after the child test, so a null role pointer for another child is left for
        // the standard object to reject.
        if (!role) return E_INVALIDARG;
        VariantInit(role);
        role->vt = VT_I4;
        role->lVal = facts_->role;
        return S_OK;
    }

    // IAccessible: the standard object's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        // A childless object reports 0 whatever the standard object counts, in step with
        // QueryInterface refusing IEnumVARIANT and accNavigate refusing to enter children.
        if (!facts_->childless) return standard_->get_accChildCount(count);
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        // Asking a childless object for itself still goes to the standard object; any other child
        // id is refused with E_INVALIDARG and a null result.
        if (!facts_->childless || isSelf(child)) return standard_->get_accChild(child, object);
        if (object) *object = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        // An empty defaultAction leaves both the action's name and its execution in
        // accDoDefaultAction to the standard object, so the two stay consistent.
        if (!isSelf(child) || facts_->defaultAction.empty())
            return standard_->get_accDefaultAction(child, action);
        return giveText(facts_->defaultAction, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        const bool intoChildren = direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD;
        // Only the first-child and last-child moves are cut short for a childless object; sibling
        // and spatial moves still reach the standard object.
        if (!facts_->childless || !intoChildren) return standard_->accNavigate(direction, start, end);
        if (!end) return E_POINTER;
        VariantInit(end);
        // An empty variant with S_FALSE tells the client that there is no child to move to.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        // The action is posted rather than sent, so the client's call returns before the control
        // acts on kDoDefaultActionMessage in its own window procedure.
        if (!isSelf(child) || facts_->defaultAction.empty())
            return standard_->accDoDefaultAction(child);
        // A control that is gone does nothing, and says so.
        return PostMessageW(control_, kDoDefaultActionMessage, 0, 0) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so the object is deleted only by Release at a count of zero. Deleting it drops the
    // reference to the standard object.
    ~AccessibleObject() { standard_->Release(); }

    // Starts at 1 for the creator's reference, which answerGetObject drops after LresultFromObject
    // has taken its own.
    std::atomic<ULONG> references_{1};
    // Target of the posted default action. The object can outlive the window, and PostMessageW
    // then fails.
    HWND control_;
    IAccessible* standard_;
    std::shared_ptr<const AccessibleFacts> facts_;
};

}  // namespace

LRESULT answerGetObject(HWND control, WPARAM flags, LPARAM objectId,
                        const std::shared_ptr<const AccessibleFacts>& facts) {
    // Any id other than the client area, and any failure to make the standard object, returns 0,
    // leaving the request unanswered by this code. The id is compared by its low 32 bits, since
    // OBJID_CLIENT is negative and the LPARAM that carries it need not be sign-extended.
    if (static_cast<LONG>(objectId) != OBJID_CLIENT) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    // The new object starts with one reference and owns standard from here on, even if
    // LresultFromObject fails.
    auto* object = new AccessibleObject(control, standard, facts);
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), flags, object);
    object->Release();  // LresultFromObject holds its own reference
    // LresultFromObject returns a failure HRESULT, which is negative, when it cannot marshal the
    // object; that case is answered as 0.
    return answer > 0 ? answer : 0;
}

void notifyNameChange(HWND control) {
    // Raised for the client object itself, so clients that cached its name ask get_accName again.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void notifyDescriptionChange(HWND control) {
    // Raised for the client object itself, so clients ask get_accDescription again.
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace vellumark::win32
