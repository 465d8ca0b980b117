#pragma once
// The main window of the editor.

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
    void SetPictureCaption(const QString& PictureName);
    void RegisterMainWindow();
    void HandleInstanceMessage(const ka::TInstanceMessageData& Message);
    void BringToFront();

    ka::TInstanceChannel* FInstanceChannel = nullptr; // child QObject
    std::optional<int> FCalledAppId;
};
