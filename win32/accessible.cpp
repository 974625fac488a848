/*
 * Lays the registry's answers over the standard accessible objects of subclassed controls.
 * makeAccessible stores a control's info and installs accessibleProc, which answers WM_GETOBJECT
 * for the client area with an Accessible wrapped round the standard object. An Accessible looks
 * its control up at the time of the call, so updateAccessible changes what objects already handed
 * out report, and then raises the WinEvents. An entry lives until its control's WM_NCDESTROY.
 * AccessibleExports works apart from the registry and holds marshalled interfaces of one standard
 * object.
 */
#include "win32/accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include <map>

namespace tarvik::win32 {

namespace {

// Defined here: the import library's IID_IAccessible is not the interface's id.
constexpr IID kIAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr IID kIDispatch = {0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIEnumVARIANT = {0x00020404, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIOleWindow = {0x00000114, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kIUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr CLSID kAccPropServicesClass = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kIAccPropServices = {0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kLiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kPolite = 1;
// Windows tells subclasses apart by procedure and id together, so setting and removing must use
// this same value.
constexpr UINT_PTR kSubclassId = 0x7a1;

// A std::map keeps its entries where they are when others come or go, so a pointer or reference to
// one holds until that control's own entry is erased.
std::map<HWND, AccessInfo> &registry()
{
    static std::map<HWND, AccessInfo> infos;
    return infos;
}

bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The standard object of the control, with the registry's answers for the control
// itself; everything else is the standard object's.
class Accessible final : public IAccessible {
public:
    // Takes over the caller's reference to `standard` without an AddRef; the destructor gives it
    // back.
    Accessible(HWND control, IAccessible *standard) : control_(control), standard_(standard) {}
    ~Accessible() { standard_->Release(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override
    {
        if (!object)
            return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three. They must be answered here: passed on, they would yield the standard object,
        // without the registry's answers.
        if (IsEqualIID(riid, kIAccessible) || IsEqualIID(riid, kIDispatch) || IsEqualIID(riid, kIUnknown)) {
            *object = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        // IEnumVARIANT, IOleWindow ... as the standard object has them.
        return standard_->QueryInterface(riid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&refs_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Uses the decremented value, not refs_ read again: after the delete the member is gone.
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    // IDispatch: readers use the IAccessible methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        *count = 0;
        return S_OK;
    }
    // In keeping with the count of 0 above: there is no type information to give.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **dispatch) override
    {
        return standard_->get_accChild(child, dispatch);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        // An empty name means that the registry has nothing to say, and the standard object's name
        // stands. Value and description follow the same rule, so an entry cannot blank out a
        // standard text.
        if (const AccessInfo *info = self(child); info && !info->name.empty()) {
            *name = SysAllocString(info->name.c_str());
            return S_OK;
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        if (const AccessInfo *info = self(child); info && !info->value.empty()) {
            *value = SysAllocString(info->value.c_str());
            return S_OK;
        }
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (const AccessInfo *info = self(child); info && !info->description.empty()) {
            *description = SysAllocString(info->description.c_str());
            return S_OK;
        }
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        // Role 0 leaves the standard control's role, as an empty string does for the name.
        if (const AccessInfo *info = self(child); info && info->role != 0) {
            role->vt = VT_I4;
            role->lVal = info->role;
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        // The standard object answers first, because focus, visibility and the like are its to
        // know; only the checked bit is then replaced. A focused, focusable control (0x100004)
        // with `checked` set becomes 0x100014. Unlike an empty name, a false `checked` does
        // override: it clears the bit.
        const HRESULT hr = standard_->get_accState(child, state);
        if (const AccessInfo *info = self(child); info && SUCCEEDED(hr) && state->vt == VT_I4) {
            if (info->checked)
                state->lVal |= STATE_SYSTEM_CHECKED;
            else
                state->lVal &= ~STATE_SYSTEM_CHECKED;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long *x, long *y, long *w, long *h, VARIANT child) override
    {
        return standard_->accLocation(x, y, w, h, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT *child) override
    {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard_->accDoDefaultAction(child);
    }
    // Clients cannot rename a control or set its value; these change through updateAccessible.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The registry's entry if the question is about the control itself, else null, which sends the
    // caller to the standard object. It is also null once the control is destroyed, since a reader
    // may hold this object longer than the window lives.
    const AccessInfo *self(const VARIANT &child) const
    {
        if (!isSelf(child))
            return nullptr;
        const auto it = registry().find(control_);
        return it == registry().end() ? nullptr : &it->second;
    }

    // Starts at the creator's own reference, which accessibleProc releases once the object is
    // handed over.
    LONG refs_ = 1;
    HWND control_;
    IAccessible *standard_;
};

LRESULT CALLBACK accessibleProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // OBJID_CLIENT is -4, and a 64-bit lParam may carry it with its upper half zero or
    // sign-extended; cut to LONG, both compare equal. If the standard object cannot be made, the
    // control's own procedure answers.
    if (message == WM_GETOBJECT && LONG(lParam) == LONG(OBJID_CLIENT)) {
        IAccessible *standard = nullptr;
        if (SUCCEEDED(
                CreateStdAccessibleObject(control, OBJID_CLIENT, kIAccessible, reinterpret_cast<void **>(&standard)))) {
            auto *object = new Accessible(control, standard);
            const LRESULT result = LresultFromObject(kIAccessible, wParam, object);
            // LresultFromObject holds what references it needs, so the creator's goes now; had it
            // failed, this deletes the object and the error code is returned.
            object->Release();
            return result;
        }
    }
    // The last message a window receives. Windows may reuse the handle, and a new control must not
    // inherit this entry. DefSubclassProc below still passes the message on to the control.
    if (message == WM_NCDESTROY) {
        registry().erase(control);
        RemoveWindowSubclass(control, accessibleProc, kSubclassId);
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

// Raises no events. The entry is stored before the subclass is set, so the first WM_GETOBJECT
// finds it. A second call replaces the info without subclassing twice, as procedure and id are the
// same.
void makeAccessible(HWND control, AccessInfo info)
{
    registry()[control] = std::move(info);
    SetWindowSubclass(control, accessibleProc, kSubclassId, 0);
}

void updateAccessible(HWND control, const AccessInfo &info)
{
    AccessInfo &old = registry()[control];
    // Compared before `old` is overwritten. The role is stored too, but a change of it alone
    // raises no event.
    const bool name = old.name != info.name, value = old.value != info.value, state = old.checked != info.checked,
               description = old.description != info.description;
    // Stored before any event goes out: a reader may ask back at once and must hear the new text.
    old = info;
    if (name)
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    if (value)
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    if (description)
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    if (state)
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

// Needs COM initialised on this thread. If the service cannot be created, the control simply stays
// without the live setting.
void makeLiveRegion(HWND control)
{
    // Windows' proxy turns the live-region WinEvent into the UI Automation event that
    // readers take such news from, once the control says it is a live region.
    IAccPropServices *services = nullptr;
    if (SUCCEEDED(CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices,
                                   reinterpret_cast<void **>(&services)))) {
        VARIANT polite;
        VariantInit(&polite);
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        services->SetHwndProp(control, DWORD(OBJID_CLIENT), CHILDID_SELF, kLiveSettingProperty, polite);
        services->Release();
    }
}

void announce(HWND control, const std::wstring &news)
{
    SetWindowTextW(control, news.c_str());
    // Works on a copy, which keeps name and role. Changing the entry in place would leave
    // updateAccessible no difference to see, and so no value event.
    AccessInfo info = registry()[control];
    info.value = news;
    updateAccessible(control, info);
    // Raised on every call, even when the same news comes twice and the value event stays out.
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

AccessibleExports::AccessibleExports(HWND window)
{
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, kIUnknown, reinterpret_cast<void **>(&object_)))) {
        object_ = nullptr;
        return;
    }
    // A reader calls the accessible methods, walks children and asks for the window.
    for (const IID &iid : {kIAccessible, kIDispatch, kIEnumVARIANT, kIOleWindow}) {
        IUnknown *asked = nullptr;
        // An interface the standard object lacks is skipped; the others are still exported.
        if (FAILED(object_->QueryInterface(iid, reinterpret_cast<void **>(&asked))))
            continue;
        IStream *stream = nullptr;
        if (SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) {
            // A table-strong marshal keeps its own hold on the object until it is disconnected, so
            // `asked` can be released below. The stream, which frees its memory with its last
            // release, is kept only if marshalling worked.
            if (SUCCEEDED(CoMarshalInterface(stream, iid, asked, MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLESTRONG)))
                streams_.push_back(stream);
            else
                stream->Release();
        }
        asked->Release();
    }
}

AccessibleExports::~AccessibleExports()
{
    // Null when the constructor failed; then no stream was kept either.
    if (!object_)
        return;
    // Disconnecting withdraws the interfaces without that wait, and ends the exports.
    CoDisconnectObject(object_, 0);
    for (IStream *stream : streams_)
        stream->Release();
    object_->Release();
}

}  // namespace tarvik::win32
