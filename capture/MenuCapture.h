#pragma once
// Open menus as one picture: a menu with its open sub-menus, on white.

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <span>
#include <vector>

// A window the size of a menu: wider than 60 and narrower than 800 pixels.
bool IsMenuSized(const QRect& Window);

// The menus to take from Candidates (top-most first): the first one and
// every next one as long as it overlaps the one before; a gap ends the
// cascade. Returns how many to take.
std::size_t MenuCascadeLength(std::span<const QRect> Candidates);

struct TGrabbedMenu {
    QRect Rect;   // screen coordinates
    QImage Image; // the menu's pixels, Rect's size
};

// The union of the menus' rectangles filled white with every menu drawn at
// its place, the top-most (first) on top.
QImage ComposeMenus(std::span<const TGrabbedMenu> Menus);
