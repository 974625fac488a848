#pragma once
// What a screen reader learns of a control beyond what Windows' own proxy for it says:
// its name (which may differ from its caption: "3 plus signs" for "3 +"), its value,
// description, role and whether it is checked (a used digit, a selected sign).

#include <windows.h>

#include <string>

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

}  // namespace tarvik::win32
