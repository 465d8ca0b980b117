// Guides and the measuring ruler of TImageDraw.

#include "document/ImageDraw.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

// Dot-separated text, e.g. {10,-3,250} gives "10.-3.250"; an empty vector gives empty text.
QString JoinPositions(const std::vector<int>& Positions)
{
    QStringList Parts;
    for (const int P : Positions)
        Parts << QString::number(P);
    return Parts.join(u'.');
}

// The cell comes from a file: parts that are no number are skipped.
std::vector<int> SplitPositions(const QString& Text)
{
    std::vector<int> Positions;
    // For example "10..x.20" gives {10,20}: SkipEmptyParts drops the empty part and "x" fails
    // toInt.
    for (const QString& Part : Text.split(u'.', Qt::SkipEmptyParts)) {
        bool Ok = false;
        const int P = Part.toInt(&Ok);
        if (Ok)
            Positions.push_back(P);
    }
    return Positions;
}

bool MoveGuide(std::vector<int>& Guides, int Index, int Position)
{
    // An index of -1, meaning no guide is picked, is refused like any other index out of range.
    if (Index < 0 || Index >= int(Guides.size()))
        return false;
    Guides[size_t(Index)] = Position;
    return true;
}

} // namespace

void TImageDraw::ReadGuidesAndRuler()
{
    FHorzGuides = SplitPositions(FDT.Props(HorzGuidesCell).Text());
    FVertGuides = SplitPositions(FDT.Props(VertGuidesCell).Text());
    const std::vector<int> Ruler = SplitPositions(FDT.Props(RulerCell).Text());
    // Only exactly five numbers are read; otherwise the ruler fields keep their current values.
    // The first number is the enabled flag, written as -1 by RulerEdited.
    if (Ruler.size() == 5) {
        FRulerEnabled = Ruler[0] != 0;
        FRulerP1 = QPoint(Ruler[1], Ruler[2]);
        FRulerP2 = QPoint(Ruler[3], Ruler[4]);
    }
}

void TImageDraw::StoreGuides()
{
    FDT.Props(HorzGuidesCell).SetText(JoinPositions(FHorzGuides));
    FDT.Props(VertGuidesCell).SetText(JoinPositions(FVertGuides));
}

void TImageDraw::CreateGuides(int X, int Y, bool IsHorzGuides)
{
    std::vector<int>& Guides = IsHorzGuides ? FHorzGuides : FVertGuides;
    const int Position = IsHorzGuides ? Y : X;
    // A position already present is not added again, but the guides are still stored and the
    // document marked.
    if (std::ranges::find(Guides, Position) == Guides.end())
        Guides.push_back(Position);
    StoreGuides();
    SetChanged(false);
}

void TImageDraw::SetLockGuides(bool Value)
{
    FLockGuides = Value;
    // A guide picked before the lock stays where it is.
    if (Value) {
        FHorzGuidesIndex = -1;
        FVertGuidesIndex = -1;
    }
}

void TImageDraw::SetGuidesPosition(int X, int Y)
{
    if (FLockGuides)
        return;
    // A picked horizontal guide wins over a vertical one; horizontal guides take Y, vertical ones
    // take X.
    const bool Moved = FHorzGuidesIndex >= 0 ? MoveGuide(FHorzGuides, FHorzGuidesIndex, Y)
                                             : MoveGuide(FVertGuides, FVertGuidesIndex, X);
    if (!Moved)
        return;
    StoreGuides();
    SetChanged(false);
}

void TImageDraw::ClearGuides()
{
    FHorzGuides.clear();
    FVertGuides.clear();
    StoreGuides();
    SetChanged(false);
}

void TImageDraw::RulerEdited()
{
    FDT.Props(RulerCell).SetText(
        FRulerEnabled ? JoinPositions({-1, FRulerP1.x(), FRulerP1.y(), FRulerP2.x(), FRulerP2.y()}) : QString());
    SetChanged(false);
    RulerChanged();
}

void TImageDraw::CreateRuler(int X, int Y, int X2, int Y2)
{
    FRulerP1 = QPoint(X, Y);
    FRulerP2 = QPoint(X2, Y2);
    FRulerEnabled = true;
    RulerEdited();
}

void TImageDraw::BackupRulerPosition()
{
    FRulerBackupP1 = FRulerP1;
    FRulerBackupP2 = FRulerP2;
}

void TImageDraw::SetRulerPosition(int X, int Y, int X2, int Y2)
{
    // The drag from (X,Y) to (X2,Y2) is added to the positions saved by BackupRulerPosition, so
    // that must be called at the press. Pick mode 0 moves both ends, 1 only P1, 2 only P2: a
    // backup P1 of (10,10) dragged from (5,5) to (8,9) becomes (13,14).
    const QPoint Drag(X2 - X, Y2 - Y);
    if (FRulerPickMode == 0 || FRulerPickMode == 1)
        FRulerP1 = FRulerBackupP1 + Drag;
    if (FRulerPickMode == 0 || FRulerPickMode == 2)
        FRulerP2 = FRulerBackupP2 + Drag;
    RulerEdited();
}

void TImageDraw::ClearRuler()
{
    FRulerEnabled = false;
    RulerEdited();
}

void TImageDraw::RulerChanged()
{
    // The points are reported even when the ruler is disabled.
    if (OnRulerChanged)
        OnRulerChanged(this, FRulerP1.x(), FRulerP1.y(), FRulerP2.x(), FRulerP2.y());
}
