#pragma once
// Keeps the program's windows on the desktop. Window sizes come from designs in twips, grown for
// the user's text size and multiplied by the screen's scale; on a small or highly scaled screen
// that can be more than the desktop holds. Every window is therefore fitted to the available area
// of its screen (the desktop without its panels) when it is shown, and a window opened beside
// another is placed where it leaves that window's buttons free. A window of controls at fixed
// places that can be larger than the desktop holds them on a scrolling page (GiveScrollingPage);
// any other such window is cut at the desktop's edge.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

namespace tesk {

// `frame` made to fit `area`: no larger than it, then moved into it as little as possible.
QRect FitInside(const QRect& frame, const QRect& area);

// Runs `place` now and, where a window manager is still to add the window's frame (title bar
// and borders), once more when it has: the window is then placed by its frame. Where no window
// manager frames windows, the second run finds the window where the first left it.
void PlaceOnceFramed(QWidget* window, std::function<void()> place);

// The available area of the screen that holds the window's centre (its own screen when none does).
QRect AvailableArea(const QWidget* window);

// Makes the window's frame fit the available area of its screen: a larger window is made
// smaller (below its minimum size where it must), then moved inside. A window with a scrolling
// page takes the room of the scroll bar it then needs, where the desktop has it. Maximised and
// full-screen windows are the window system's own.
void KeepOnScreen(QWidget* window);

// Gives `window`, a window of controls at fixed places, a page that holds its controls and that
// scrolls inside the window when the desktop is smaller than the page, so that every control, the
// bottom buttons too, can be brought into view and clicked. Where the desktop has room the window
// is as large as the page and shows no scroll bar. A control that takes the keyboard focus other
// than by a click (Tab, a mnemonic, a check that failed) is scrolled into view. Call it before the
// window's controls are made; they belong on ControlsHolder(window). Returns the page.
QWidget* GiveScrollingPage(QWidget* window);

// The widget a window's controls stand on: its scrolling page, or the window itself.
QWidget* ControlsHolder(QWidget* window);

// Makes `window` as large as its scrolling page (nothing for a window without one); the desktop
// fitting then makes it smaller where it must.
void FitWindowToPage(QWidget* window);

// From now on every window (main window, forms, dialogs, message boxes) is kept on the screen
// each time it is shown and whenever it grows while shown. Installed once per application; later
// calls do nothing.
void KeepEveryWindowOnScreen();

// Places a window of size `child` beside the window `opener` (frames in desktop coordinates)
// inside `area`: first where it covers no part of the opener, else where it covers none of
// `keepFree` (the opener's buttons; they move with the opener); in both, first where it also
// covers none of `others` (other windows that stay where they are), then regardless of them. The
// opener keeps its place where it can, else it moves to a corner of the area (where the others
// leave its buttons free, while the child is kept clear of them). Nothing when the area has no
// such room.
struct BesidePlacement {
  QPoint opener;
  QPoint child;
  bool operator==(const BesidePlacement&) const = default;
};
std::optional<BesidePlacement> PlaceBeside(const QRect& area, const QRect& opener,
                                           const QList<QRect>& keepFree, const QSize& child,
                                           const QList<QRect>& others = {});

// Moves `child`, opened from `opener`, and where needed `opener` too, so that the child lies on
// the desktop clear of the opener's visible buttons and of the other shown windows placed from
// the same opener, when the desktop has room for that. A child already there, or a desktop
// without room, leaves both where they are. Where a window manager frames the windows, the child
// is placed once more when it has its frame.
void KeepClearOfButtons(QWidget* opener, QWidget* child);
// The same when `child` is first shown: a modal dialog is placed before it appears (and once more
// when the window system has added its frame).
void KeepClearOfButtonsWhenShown(QWidget* opener, QWidget* child);

}  // namespace tesk
