#pragma once
// What a screen reader learns of a control beyond what Windows' own proxy for it says:
// its name (which may differ from its caption: "3 plus signs" for "3 +"), its value,
// description, role and whether it is checked (a used digit, a selected sign).

#include <objidl.h>
#include <windows.h>

#include <string>
#include <vector>

namespace tarvik::win32 {

struct AccessInfo {
    std::wstring name;
    std::wstring value;  // a display's number, a panel's lines
    std::wstring description;
    long role = 0;  // 0: the standard control's own
    bool checked = false;
};

// Answers the control's WM_GETOBJECT with `info` over its standard accessible object.
void makeAccessible(HWND control, AccessInfo info);
// Changes what it reports and raises the WinEvents a reader listens for.
void updateAccessible(HWND control, const AccessInfo &info);

// A status line whose every new text a reader speaks (a polite live region), away from
// the focus.
void makeLiveRegion(HWND control);
void announce(HWND control, const std::wstring &news);

// Keeps one accessible object exported, for every interface a reader calls, while it
// lives. Wine withdraws an interface from its RPC server when the last object exported
// under it is released, and waits on this thread for the calls on it to end; a call
// that has answered but is not yet counted out makes that wait last for ever, which a
// busy processor makes likely. With an interface never withdrawn, no release waits.
// Windows' own COM does not wait there; the export costs it one object.
class AccessibleExports {
public:
    explicit AccessibleExports(HWND window);
    ~AccessibleExports();
    AccessibleExports(const AccessibleExports &) = delete;
    AccessibleExports &operator=(const AccessibleExports &) = delete;

private:
    IUnknown *object_ = nullptr;
    std::vector<IStream *> streams_;
};

}  // namespace tarvik::win32
