#pragma once
// Small window services every dialog uses: centring, the history pane, the pane's font, option
// groups, select-all on focus, the numeric key filter and the dialog screenshot.
#include <QAbstractButton>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QWidget>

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

// Selects the whole text of the focused line edit, if the focus is on one.
void SelectAllText();
// SelectAllText whenever the box gains the focus.
void SelectAllTextOnFocus(QLineEdit* box);

// Keeps the box numeric: a typed character that would make its text no number is dropped.
void InstallNumericKeyFilter(QLineEdit* box);

// Copies the window's picture to the clipboard, then "Screenshot of dialog copied to clipboard".
void CopyDialogToClipboard(QWidget* dialog);

} // namespace tesk
