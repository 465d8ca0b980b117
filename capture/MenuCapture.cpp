/*
 * Chooses the pop-ups that form one menu cascade and paints them into a single picture.
 */
#include "capture/MenuCapture.h"

#include <QtGui/QPainter>

bool IsMenuSized(const QRect& Window)
{
    return Window.width() > 60 && Window.width() < 800;
}

std::size_t MenuCascadeLength(std::span<const QRect> Candidates)
{
    if (Candidates.empty())
        return 0;
    std::size_t Taken = 1;
    // Only neighbours are compared: if B meets A and C meets B but not A, all 3 are taken.
    while (Taken < Candidates.size() && Candidates[Taken].intersects(Candidates[Taken - 1]))
        ++Taken;
    return Taken;
}

QImage ComposeMenus(std::span<const TGrabbedMenu> Menus)
{
    QRect Union;
    for (const TGrabbedMenu& Menu : Menus)
        Union |= Menu.Rect;
    if (Union.isEmpty())
        return {};
    QImage Result(Union.size(), QImage::Format_RGB32);
    Result.fill(Qt::white);
    QPainter Painter(&Result);
    // Drawn from last to first, so the earlier, top-most menus paint over the later ones.
    for (auto Menu = Menus.rbegin(); Menu != Menus.rend(); ++Menu)
        Painter.drawImage(Menu->Rect.topLeft() - Union.topLeft(), Menu->Image);
    return Result;
}
