#include "common/KaStrUtils.h"

#include <charconv>
#include <string>

namespace ka {

QString FloatToCellText(double v)
{
    char buf[32];
    // Shortest round-trip form; std::to_chars never uses the locale.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

std::optional<double> CellTextToFloat(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty() || t.size() > 64)
        return std::nullopt;
    std::string ascii;
    ascii.reserve(size_t(t.size()));
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return std::nullopt;
        ascii.push_back(u == u',' ? '.' : char(u));
    }
    const char* first = ascii.data();
    if (*first == '+')
        ++first;
    double v = 0;
    const auto res = std::from_chars(first, ascii.data() + ascii.size(), v);
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return v;
}

double CellTextToFloatDef(const QString& s, double def)
{
    return CellTextToFloat(s).value_or(def);
}

} // namespace ka
