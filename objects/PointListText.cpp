#include "objects/PointListText.h"

#include "common/KaStrUtils.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>

namespace ka {

QString SplitPointListText(std::span<const TPoint> Points)
{
    QStringList Cells;
    for (const TPoint& P : Points)
        Cells << QString::number(P.x());
    for (const TPoint& P : Points)
        Cells << QString::number(P.y());
    return Cells.join(u'.');
}

std::vector<TPoint> ReadSplitPointList(const QString& S, int MaxCount, int Limit)
{
    if (S.isEmpty())
        return {};
    const QList<QStringView> Cells = QStringView(S).split(u'.');
    if (Cells.size() % 2 != 0)
        return {};
    const qsizetype Count = Cells.size() / 2;
    const qsizetype Kept = std::min<qsizetype>(Count, MaxCount);
    std::vector<TPoint> Points;
    Points.reserve(size_t(Kept));
    for (qsizetype i = 0; i < Kept; ++i) {
        bool OkX = false, OkY = false;
        const qlonglong X = Cells[i].toLongLong(&OkX);
        const qlonglong Y = Cells[i + Count].toLongLong(&OkY);
        if (!OkX || !OkY)
            return {};
        Points.emplace_back(int(std::clamp<qlonglong>(X, -Limit, Limit)), int(std::clamp<qlonglong>(Y, -Limit, Limit)));
    }
    return Points;
}

QString SplitFractionListText(std::span<const float> Xs, std::span<const float> Ys)
{
    QStringList Cells;
    for (float F : Xs)
        Cells << FloatToCellText(F);
    for (float F : Ys)
        Cells << FloatToCellText(F);
    return Cells.join(u'/');
}

std::optional<std::pair<std::vector<float>, std::vector<float>>> ReadSplitFractionList(const QString& S, int Count)
{
    if (S.isEmpty() || Count <= 0)
        return std::nullopt;
    const QStringList Cells = S.split(u'/');
    if (Cells.size() != 2 * qsizetype(Count))
        return std::nullopt;
    std::pair<std::vector<float>, std::vector<float>> Result;
    Result.first.reserve(size_t(Count));
    Result.second.reserve(size_t(Count));
    for (qsizetype i = 0; i < Cells.size(); ++i) {
        const std::optional<double> F = CellTextToFloat(Cells[i]);
        if (!F || !std::isfinite(*F))
            return std::nullopt;
        (i < Count ? Result.first : Result.second).push_back(float(std::clamp(*F, 0.0, 1.0)));
    }
    return Result;
}

} // namespace ka
