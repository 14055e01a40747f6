#include "LiveRegion.hpp"

#include <oleacc.h>

namespace vellumark::win32 {
namespace {

// Spelled out here: mingw's headers declare no __uuidof for IAccPropServices,
// and its import libraries give some of these ids as data of the DLL.
constexpr CLSID kAccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kAccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
// UI Automation's LiveSetting property, as an annotation names it.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kPolite = 1;  // LiveSetting's Polite

// oleacc's annotation service, or null with the reason in failure.
IAccPropServices* annotations(HRESULT& failure) {
    IAccPropServices* services = nullptr;
    failure = CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                               kAccPropServicesInterface, reinterpret_cast<void**>(&services));
    if (SUCCEEDED(failure) && !services) failure = E_NOINTERFACE;
    return SUCCEEDED(failure) ? services : nullptr;
}

}  // namespace

HRESULT markPoliteLiveRegion(HWND control) {
    HRESULT result = S_OK;
    IAccPropServices* services = annotations(result);
    if (!services) return result;
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = kPolite;
    result = services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                   kLiveSettingProperty, polite);
    services->Release();
    return result;
}

void unmarkLiveRegion(HWND control) {
    HRESULT result = S_OK;
    IAccPropServices* services = annotations(result);
    if (!services) return;
    MSAAPROPID property = kLiveSettingProperty;
    services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
    services->Release();
}

void notifyLiveRegionChange(HWND control) {
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace vellumark::win32
