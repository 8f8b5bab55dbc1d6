#include "forms/win32/choice_dialog.h"

#include <string>
#include <vector>

#include "forms/win32/wide_text.h"
#include "messages/translate.h"

namespace forms::win32 {
namespace {

// Class atoms of the system's controls in a dialog template.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kListBoxAtom = 0x0083;

// A DLGTEMPLATE and its items, written as the words the system reads.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short width, short height, const std::wstring& face, WORD points, WORD items) {
    Double(style);
    Double(0);  // extended style
    words_.push_back(items);
    for (short value : {short{0}, short{0}, width, height}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the dialog class
    words_.push_back(0);  // no title: set when the dialog starts
    words_.push_back(points);
    Text(face);
  }

  void Item(WORD atom, WORD id, DWORD style, short x, short y, short width, short height, const std::wstring& text) {
    while (words_.size() % 2 != 0) words_.push_back(0);  // items start on a DWORD
    Double(style | WS_CHILD | WS_VISIBLE);
    Double(0);
    for (short value : {x, y, width, height}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(atom);
    Text(text);
    words_.push_back(0);  // no creation data
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Double(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void Text(const std::wstring& text) {
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
  }

  std::vector<WORD> words_;  // WORD-aligned, as the template must be
};

// The face and size of the system's message boxes (the error box's).
void MessageFont(std::wstring& face, WORD& points) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  face = L"MS Shell Dlg";
  points = 9;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return;
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const LONG height = metrics.lfMessageFont.lfHeight;
  if (height == 0 || pixelsPerInch <= 0) return;
  face = metrics.lfMessageFont.lfFaceName;
  points = static_cast<WORD>(MulDiv(height < 0 ? -height : height, 72, pixelsPerInch));
  if (points == 0) points = 9;
}

INT_PTR CALLBACK ChoiceDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* request = reinterpret_cast<const ChoiceRequest*>(lParam);
      SetWindowTextW(dialog, Wide(request->caption));
      SetDlgItemTextW(dialog, kChoicePromptId, Wide(request->prompt));
      HWND list = GetDlgItem(dialog, kChoiceListId);
      for (const UnicodeString& item : request->items) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
      }
      const int count = static_cast<int>(request->items.size());
      const bool selects = request->selected && *request->selected >= 0 && *request->selected < count;
      SendMessageW(list, LB_SETCURSEL, selects ? static_cast<WPARAM>(*request->selected) : static_cast<WPARAM>(-1), 0);
      // With nothing picked, OK does nothing until the user picks an item.
      EnableWindow(GetDlgItem(dialog, IDOK), request->items.empty() ? FALSE : TRUE);
      SetFocus(list);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      const bool doubleClicked = LOWORD(wParam) == kChoiceListId && HIWORD(wParam) == LBN_DBLCLK;
      if (LOWORD(wParam) == IDOK || doubleClicked) {
        const LRESULT picked = SendDlgItemMessageW(dialog, kChoiceListId, LB_GETCURSEL, 0, 0);
        if (picked != LB_ERR) EndDialog(dialog, picked + 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<int> ExecuteChoiceDialog(HWND owner, const ChoiceRequest& request) {
  std::wstring face;
  WORD points = 9;
  MessageFont(face, points);
  // In dialog units, which follow the font.
  DialogTemplate form(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 137, face,
                      points, 4);
  form.Item(kStaticAtom, kChoicePromptId, SS_LEFT | SS_NOPREFIX, 7, 7, 186, 16, L"");
  form.Item(kListBoxAtom, kChoiceListId,
            WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 7, 26, 186, 84, L"");
  form.Item(kButtonAtom, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 89, 116, 50, 14, Wide(Utf8ToUnicode(Translate("OK"))));
  form.Item(kButtonAtom, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 143, 116, 50, 14, Wide(Utf8ToUnicode(Translate("Cancel"))));
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.Get(), owner, ChoiceDialogProcedure,
                                                 reinterpret_cast<LPARAM>(&request));
  if (result <= 0) return std::nullopt;  // cancelled, or the dialog could not be made
  return static_cast<int>(result - 1);
}

}  // namespace forms::win32
