#pragma once
// The text panel: what a text box or callout says and how its letters
// look. Shown while the text or callout tool is current or such an object
// is selected; every change is sent as a named property.

#include "objects/ShapeType.h"

#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QPlainTextEdit;
class QSpinBox;
struct TTextAttributes;

class TTextPanel : public QWidget {
    Q_OBJECT
public:
    explicit TTextPanel(QWidget* Parent = nullptr);

    // Shows the style list of Kind (shText or shCallout) with Style chosen
    // and these attributes, without sending anything.
    void ShowAttributes(TShapeType Kind, int Style, const TTextAttributes& Attributes);
    QPlainTextEdit* TextBox() const { return FText; }

Q_SIGNALS:
    // "StyleId", "FontSize", "FontBold", "FontItalic", "FontUnderline",
    // "DirectionVertical".
    void PropertyChanged(const QString& Name, int Value);
    // "Text" and "FontName".
    void TextPropertyChanged(const QString& Name, const QString& Value);
    // The text box's changes are shown as they are typed; this comes once
    // typing pauses: time for one step of the history.
    void TypingPaused();

private:
    QCheckBox* AddFlag(const QString& Caption, const QString& Property);

    QComboBox* FStyle = nullptr;
    // The kind whose styles FStyle lists.
    TShapeType FStyleKind = TShapeType::shNone;
    QPlainTextEdit* FText = nullptr;
    QFontComboBox* FFont = nullptr;
    QSpinBox* FSize = nullptr;
    QCheckBox* FBold = nullptr;
    QCheckBox* FItalic = nullptr;
    QCheckBox* FUnderline = nullptr;
    QCheckBox* FVertical = nullptr;
    // Set while ShowAttributes fills the controls.
    bool FShowing = false;
};
