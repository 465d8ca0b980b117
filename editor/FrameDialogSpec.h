#pragma once
// What the frame dialog shows for each frame: its value rows, their labels,
// colours and ranges, the values it starts from and where they are kept.

#include "settings/LangText.h"

#include <QtCore/QString>

#include <array>
#include <optional>
#include <vector>

namespace ka {

// Frame kinds: the tabs of the frame catalogue.
enum TFrameKind { fkPad = 0, fkBand = 1, fkPattern = 2, fkEdge = 3 };

struct TFrameRowSpec {
    TTextId Label;
    bool HasColor = true;
    bool Percent = false; // the value label ends with "%"
    int Max = 100;
    bool HasStereo = false; // a shaded inner edge with its width (pattern frames)
};

struct TFrameDialogSpec {
    std::vector<TFrameRowSpec> Rows;
    bool HasTexture = false;
    // The values when none are kept: value 1, colour 1, value 2, colour 2,
    // value 3, colour 3, as far as the frame has them, joined by ".".
    QString Defaults;
    // The cell of the frame settings row that keeps the values; -1 when
    // they are not kept.
    int SettingsCell = -1;
};

// The row of the configuration that keeps the frames' values, and its
// cells for the band frames' texture option and file.
inline constexpr int FrameSettingsRow = 5;
inline constexpr int TextureOptionCell = 48;
inline constexpr int TextureFileCell = 49;

// The dialog of pad, band, pattern and edge frames; none for other kinds and
// modes. Pattern frames start from their layers, not from kept values.
std::optional<TFrameDialogSpec> FrameDialogSpec(int Kind, int Mode);

// Values and colours (table colours, 0x00BBGGRR) of the three rows.
struct TFrameDialogValues {
    std::array<int, 3> Value{};
    std::array<int, 3> Color{};
    std::array<bool, 3> Stereo{};
    std::array<int, 3> StereoWidth{1, 1, 1}; // 1 to 9
};

// Stored (values joined by ".") read over the dialog description's defaults: a missing or
// damaged number takes its default; values keep within their row's range.
TFrameDialogValues ReadFrameValues(const QString& Stored, const TFrameDialogSpec& Spec);
// The values as kept: as many numbers as the defaults have.
QString WriteFrameValues(const TFrameDialogValues& Values, const TFrameDialogSpec& Spec);

} // namespace ka
