/*
 * Turns point and fraction lists into property-row text and back. All x values come first, then
 * all y values, with '.' between integer cells and '/' between fraction cells. The readers give an
 * empty result or nothing when the count does not fit or a cell cannot be read.
 */
#include "objects/PointListText.h"

#include "common/KaStrUtils.h"

#include <QtCore/QStringList>
#include <QtCore/QStringTokenizer>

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
    // Cells are read one by one where they lie: a hostile list of millions
    // of cells is never split into as many pieces.
    const qsizetype Cells = S.count(u'.') + 1;
    // An odd cell count cannot be split into an x half and a y half.
    if (Cells % 2 != 0)
        return {};
    const qsizetype Count = Cells / 2;
    const qsizetype Kept = std::min<qsizetype>(Count, MaxCount);
    const auto Tokens = QStringTokenizer(QStringView(S), u'.');
    auto Xs = Tokens.begin();
    auto Ys = Xs;
    for (qsizetype i = 0; i < Count; ++i)
        ++Ys;
    std::vector<TPoint> Points;
    Points.reserve(size_t(Kept));
    for (qsizetype i = 0; i < Kept; ++i, ++Xs, ++Ys) {
        bool OkX = false, OkY = false;
        const qlonglong X = (*Xs).toLongLong(&OkX);
        const qlonglong Y = (*Ys).toLongLong(&OkY);
        if (!OkX || !OkY)
            return {};
        // Read as 64-bit values, then clamped to ±Limit before narrowing to int.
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
    // Counted before splitting: a list of another length is not split at all.
    if (S.isEmpty() || Count <= 0 || S.count(u'/') + 1 != 2 * qsizetype(Count))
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
