#pragma once
// The text panel: what a text box or callout says and how its letters
// look. Shown while the text or callout tool is current or such an object
// is selected; every change is sent as a named property.

#include "settings/LangText.h"
#include "objects/ShapeType.h"

#include <QtWidgets/QWidget>

class QComboBox;
class QMenu;
class TColorButton;
class QFontComboBox;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
struct TTextAttributes;

class TTextPanel : public QWidget {
    Q_OBJECT
public:
    explicit TTextPanel(QWidget* Parent = nullptr);

    // Shows the style list of Kind (shText or shCallout) with Style chosen
    // and these attributes, without sending anything.
    void ShowAttributes(TShapeType Kind, int Style, const TTextAttributes& Attributes);
    QPlainTextEdit* TextBox() const { return FText; }
    QSpinBox* SizeBox() const { return FSize; }
    TColorButton* FontColorButton() const { return FFontColor; }
    TColorButton* StrokeColorButton() const { return FStrokeColor; }
    QMenu* TextGradientMenu() const { return FGradientMenu; }
    // How many presets the letter gradient menu lists after "Custom...".
    void SetTextGradientPresets(int Count) { FGradientPresets = Count; }
    // Ends an edit of the text box: TextCommitted follows when it changed
    // the text since the last commit.
    void CommitText();

Q_SIGNALS:
    // "StyleId", "FontSize", "FontBold", "FontItalic", "FontUnderline",
    // "DirectionVertical": each a finished change.
    void PropertyChanged(const QString& Name, int Value);
    // "Text" as it is typed (not yet finished), "FontName" finished.
    void TextPropertyChanged(const QString& Name, const QString& Value);
    // The text box's edit is finished (it lost the focus, or CommitText):
    // time for one step of the history.
    void TextCommitted();
    // The letter gradient menu: -1 none, 0 the custom dialog, else a preset.
    void TextGradientChosen(int Mode);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QToolButton* AddFlag(TTextId Caption, TTextId Hint, const QString& Property);
    // Alignment (Vertical false) or layout buttons: one of three is down.
    QWidget* CreatePlacementRow();
    // Outlined letters: the two switches, their colour and width.
    QWidget* CreateOutlineRow();
    void ShowOutlineParts();

    QComboBox* FStyle = nullptr;
    // The kind whose styles FStyle lists.
    TShapeType FStyleKind = TShapeType::shNone;
    QPlainTextEdit* FText = nullptr;
    QFontComboBox* FFont = nullptr;
    QSpinBox* FSize = nullptr;
    QToolButton* FBold = nullptr;
    QToolButton* FItalic = nullptr;
    QToolButton* FUnderline = nullptr;
    QToolButton* FVertical = nullptr;
    TColorButton* FFontColor = nullptr;
    QToolButton* FAlign[3] = {};
    QToolButton* FLayout[3] = {};
    QToolButton* FStroke = nullptr;
    QToolButton* FStrokeEmpty = nullptr;
    TColorButton* FStrokeColor = nullptr;
    QSpinBox* FStrokeWidth = nullptr;
    QMenu* FGradientMenu = nullptr;
    int FGradientMode = -1;
    int FGradientPresets = 0;
    // Set while ShowAttributes fills the controls.
    bool FShowing = false;
    // The text box changed the text since the last commit.
    bool FTextPending = false;
};
