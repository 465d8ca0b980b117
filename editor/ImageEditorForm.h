#pragma once
// The main window of the editor.

#include "raster/KaCatalogues.h"
#include "storage/KaPresets.h"

#include <QtWidgets/QMainWindow>

#include <optional>

namespace ka {
class TInstanceChannel;
struct TInstanceMessageData;
} // namespace ka

class TfrmImageEditor : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmImageEditor(QWidget* parent = nullptr);
    ~TfrmImageEditor() override;

    // The program that handed the current picture over, if any.
    std::optional<int> CalledAppId() const { return FCalledAppId; }

private:
    void CreateTables();
    void SaveTables() noexcept;
    void SetPictureCaption(const QString& PictureName);
    void RegisterMainWindow();
    void HandleInstanceMessage(const ka::TInstanceMessageData& Message);
    void BringToFront();

    TPresetTables FPresets;
    TCatalogues FCatalogues;
    ka::TInstanceChannel* FInstanceChannel = nullptr; // child QObject
    std::optional<int> FCalledAppId;
};
