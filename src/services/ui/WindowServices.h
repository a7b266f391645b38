#pragma once
// Small window services every dialog uses: centring, the history pane, the pane's font, option
// groups, select-all on focus, the numeric key filter and the dialog screenshot.
#include <QAbstractButton>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QWidget>

#include <initializer_list>
#include <string>

namespace tesk {

// Centres the window on its screen; a window larger than the screen goes to top or left 0.
void CenterForm(QWidget* form);

// Centres the window on `owner`'s frame, kept on the owner's screen; on its own screen when
// there is no owner.
void CenterOnOwner(QWidget* form, const QWidget* owner);

// Esc closes the window, also where its menu bar holds the keyboard focus after the user left
// its menus (a window shortcut, so it reaches the window before any of its controls).
void CloseOnEscape(QWidget* window);

// Makes `pane` mirror the history log (read-only, scrolled to its last line after every change).
void BindHistoryPane(QPlainTextEdit* pane);

// Gives the pane the named font; false (after "Invalid font selection:<name>" under ErrorTitle)
// when the system has no such font.
bool ApplyDisplayFont(QWidget* pane, const std::string& name, double size, bool bold, bool italic);

// Makes `box` a read-only report view: selectable, unwrapped, in the report font at 9 points.
void SetUpReportBox(QPlainTextEdit* box);

// Option-button groups as the core's flag arrays (members numbered from 0).
int GetArrayIndex(const QList<QAbstractButton*>& group);
// Clears every member, then checks member `index` (its toggled handlers run). An index outside
// the group shows the core's internal-error message and leaves every member cleared.
void SetArrayIndex(const QList<QAbstractButton*>& group, int index);

// The box selects its whole text whenever it gains the focus, also after the click that gave it.
void SelectAllTextOnFocus(QLineEdit* box);

// Keeps the box numeric: a typed character that would make its text no number is dropped.
void InstallNumericKeyFilter(QLineEdit* box);

// The check every dialog makes of a number a person typed, before its own checks
// (CheckTypedNumber): a box whose text is not wholly a number is refused with a message naming the
// field (the box's accessible name unless `fieldName` is given) and quoting the text; its tab page
// comes to the front where it is shown, and the box takes the focus with its text selected. True:
// it passes.
bool CheckTypedBox(QLineEdit* box, const std::string& fieldName = {});
// The boxes in order; false at the first refused.
bool CheckTypedBoxes(std::initializer_list<QLineEdit*> boxes);

// Copies the window's picture to the clipboard, then "Screenshot of dialog copied to clipboard".
void CopyDialogToClipboard(QWidget* dialog);

}  // namespace tesk
