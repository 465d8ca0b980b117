/*
 * Builds test pictures of text for the recogniser: fixed lines drawn with Qt onto images in a
 * light and a dark theme, each paired with the exact text it shows as the expected result.
 * AccuracySamples crosses language, theme and pixel size. SecretSamples plants sensitive-looking
 * strings, recording each one's kind and an ordinary word from the same line. CaptureRegionSample
 * gives one wide region for the speed benchmark. All three draw through DrawLines from the same
 * two line lists and themes.
 */
#include "bench/TextSamples.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <span>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

// Ground fills the whole picture, Panel lies behind every odd-numbered line, and Ink is the text
// colour.
struct TTheme {
    const char* Name;
    QColor Ground, Panel, Ink;
};
const TTheme Themes[] = {
    {"light", QColor(0xFF, 0xFF, 0xFF), QColor(0xF3, 0xF3, 0xF3), QColor(0x1E, 0x1E, 0x1E)},
    {"dark", QColor(0x1E, 0x1E, 0x1E), QColor(0x2B, 0x2B, 0x2B), QColor(0xD4, 0xD4, 0xD4)},
};

// CaptureRegionSample reads indexes 0 to 7 of this list, so it must keep at least eight lines.
const QStringList EnglishLines = {
    u"Error: could not open settings.json (permission denied)"_s,
    u"Build finished in 12.4 seconds with 3 warnings"_s,
    u"Save changes to the document before closing?"_s,
    u"The quick brown fox jumps over the lazy dog"_s,
    u"Downloads  Documents  Pictures  Music  Videos"_s,
    u"Connection timed out after 30000 ms, retrying"_s,
    u"Select a region of the screen to capture"_s,
    u"Version 2.7.1 is available. Restart to update."_s,
};
// CaptureRegionSample reads the first two of these lines.
const QStringList ChineseLines = {
    u"无法打开文件，请检查访问权限"_s,
    u"保存对文档的修改后再关闭吗"_s,
    u"下载完成，共十二个文件"_s,
    u"请选择要截取的屏幕区域"_s,
    u"网络连接超时，正在重新连接"_s,
    u"新版本已经发布，重新启动以更新"_s,
    u"文件 编辑 视图 插入 格式 工具 帮助"_s,
    u"图片已复制到剪贴板"_s,
};

// The size is set in pixels rather than points, so the drawn picture does not depend on the
// screen's resolution.
QFont UiFont(bool Chinese, int PixelSize)
{
    QFont Font(Chinese ? u"Noto Sans CJK SC"_s : u"DejaVu Sans"_s);
    Font.setPixelSize(PixelSize);
    return Font;
}

// Lines drawn as a window would: a panel behind every other line.
QImage DrawLines(const QStringList& Lines, const TTheme& Theme, const QFont& Font, int Width)
{
    const QFontMetrics Metrics(Font);
    // The line pitch is one and a half font heights, rounded down: a font height of 17 gives 17 +
    // 8 = 25 pixels.
    const int LineHeight = Metrics.height() + Metrics.height() / 2;
    // One blank line pitch is left above and below the text: eight lines at 25 pixels give a
    // picture 250 pixels high.
    QImage Picture(Width, LineHeight * int(Lines.size()) + 2 * LineHeight, QImage::Format_ARGB32);
    Picture.fill(Theme.Ground);
    QPainter Painter(&Picture);
    Painter.setFont(Font);
    for (int i = 0; i < Lines.size(); ++i) {
        // Line i starts one pitch lower than its index, so the first line sits below the top
        // margin.
        const int Top = LineHeight * (i + 1);
        if (i % 2)
            Painter.fillRect(0, Top, Width, LineHeight, Theme.Panel);
        Painter.setPen(Theme.Ink);
        // The baseline centres the span between ascent and descent inside the line's band.
        Painter.drawText(QPoint(16, Top + (LineHeight + Metrics.ascent() - Metrics.descent()) / 2), Lines[i]);
    }
    return Picture;
}

} // namespace

std::vector<TTextSample> AccuracySamples()
{
    std::vector<TTextSample> Samples;
    // Two languages, two themes and seven sizes give 28 samples, named for example "en-light-11".
    for (const bool Chinese : {false, true})
        for (const TTheme& Theme : Themes)
            for (const int Size : {11, 12, 13, 14, 15, 16, 18}) {
                const QStringList& Lines = Chinese ? ChineseLines : EnglishLines;
                TTextSample Sample;
                Sample.Name = u"%1-%2-%3"_s.arg(Chinese ? u"zh"_s : u"en"_s, QString::fromLatin1(Theme.Name))
                                  .arg(Size);
                // Chinese pictures are 520 pixels wide and English ones 640.
                Sample.Picture = DrawLines(Lines, Theme, UiFont(Chinese, Size), Chinese ? 520 : 640);
                // The expected text keeps the drawn order, one line per newline.
                Sample.Truth = Lines.join(u'\n');
                Samples.push_back(std::move(Sample));
            }
    return Samples;
}

std::vector<TTextSample> SecretSamples()
{
    // Line is what gets drawn, Kind labels the planted value, Secret is the exact text expected to
    // be found, and Ordinary is a word from the same line that is not sensitive.
    struct TPlanted {
        const char16_t* Line;
        const char16_t* Kind;
        const char16_t* Secret;
        const char16_t* Ordinary;
    };
    const TPlanted English[] = {
        {u"Please write to alice.smith@example.com today", u"email", u"alice.smith@example.com", u"Please"},
        {u"Call the office on +1 415 555 0132 after lunch", u"phone", u"+1 415 555 0132", u"office"},
        {u"Card 4111 1111 1111 1111 expires next month", u"card", u"4111 1111 1111 1111", u"expires"},
        {u"Server 192.168.10.24 stopped answering", u"ip", u"192.168.10.24", u"Server"},
        {u"Route via 2001:db8:85a3::8a2e:370:7334 now", u"ip", u"2001:db8:85a3::8a2e:370:7334", u"Route"},
        {u"Account number 20931847562 is closed", u"digits", u"20931847562", u"closed"},
        {u"Open https://example.com/reset?token=Ab3dE5fG7hJ9kL2mN4pQ soon", u"token",
         u"https://example.com/reset?token=Ab3dE5fG7hJ9kL2mN4pQ", u"soon"},
    };
    const TPlanted Chinese[] = {
        {u"请发邮件到 zhang.wei@example.cn 联系我们", u"email", u"zhang.wei@example.cn", u"联系我们"},
        {u"客服电话 13812345678 全天服务", u"phone", u"13812345678", u"全天服务"},
        {u"银行卡号 6011 0009 9013 9424 已绑定", u"card", u"6011 0009 9013 9424", u"已绑定"},
        {u"服务器地址 10.0.12.200 无法访问", u"ip", u"10.0.12.200", u"无法访问"},
        {u"订单编号 88412930576 已发货", u"digits", u"88412930576", u"已发货"},
    };
    std::vector<TTextSample> Samples;
    const auto Make = [&](const QString& Name, std::span<const TPlanted> Planted, bool Zh, const TTheme& Theme,
                          int Size) {
        TTextSample Sample;
        Sample.Name = Name;
        QStringList Lines;
        for (const TPlanted& P : Planted) {
            Lines << QString::fromUtf16(P.Line);
            // Each entry holds the kind and the expected text, separated by a tab.
            Sample.SecretKinds << QString::fromUtf16(P.Kind) + u'\t' + QString::fromUtf16(P.Secret);
            Sample.Ordinary << QString::fromUtf16(P.Ordinary);
        }
        Sample.Picture = DrawLines(Lines, Theme, UiFont(Zh, Size), 760);
        Sample.Truth = Lines.join(u'\n');
        Samples.push_back(std::move(Sample));
    };
    // Two themes, two sizes and both languages give eight samples, named for example
    // "secrets-zh-dark-16".
    for (const TTheme& Theme : Themes)
        for (const int Size : {13, 16}) {
            const QString Suffix = u"-%1-%2"_s.arg(QString::fromLatin1(Theme.Name)).arg(Size);
            Make(u"secrets-en"_s + Suffix, English, false, Theme, Size);
            Make(u"secrets-zh"_s + Suffix, Chinese, true, Theme, Size);
        }
    return Samples;
}

QImage CaptureRegionSample()
{
    QStringList Lines;
    for (int i = 0; i < 4; ++i)
        Lines << EnglishLines[i] + u"   "_s + EnglishLines[i + 4];
    Lines << ChineseLines[0] + u"  "_s + ChineseLines[1];
    // The dark theme is used, and the finished picture is cut to 1200 x 300 from its top-left
    // corner.
    return DrawLines(Lines, Themes[1], UiFont(false, 14), 1200).copy(0, 0, 1200, 300);
}

} // namespace bench
