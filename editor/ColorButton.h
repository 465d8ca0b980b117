#pragma once
// A colour button of the property panels: its face shows the colour (or a
// red stroke for "no colour"); its drop-down holds a grid of colours that
// reports the colour under the pointer as it moves, the colour dialog with
// the user's own colours, and picking a colour from the screen.

#include <QtWidgets/QToolButton>

#include <optional>

class QMenu;

class TColorButton : public QToolButton {
    Q_OBJECT
public:
    // AllowNone: the grid offers "no colour" (outline and fill switches).
    TColorButton(bool AllowNone, QWidget* Parent = nullptr);

    // Colours are table colours (0x00BBGGRR); nullopt is "no colour".
    void SetColor(std::optional<int> Color);
    std::optional<int> Color() const { return FColor; }

    // Chooses as a click in the grid does (tests and the screen picker).
    void Choose(std::optional<int> Color);
    QMenu* DropDown() const { return FMenu; }

Q_SIGNALS:
    // The drop-down opens: the current colour is worth remembering.
    void Opening();
    // The pointer rests on a colour of the grid (nullopt: "no colour").
    void Hovered(std::optional<int> Color);
    void Chosen(std::optional<int> Color);
    // The drop-down closed; Chosen tells whether a colour was chosen.
    void Closed(bool Chosen);
    // "Pick from Screen" was chosen.
    void PickFromScreen();

private:
    void OpenDialog();
    void Repaint();

    QMenu* FMenu = nullptr;
    std::optional<int> FColor;
    bool FChosen = false;
};

// The colour dialog's own colours and place, kept in the configuration.
namespace colordialog {
// QColorDialog with the stored custom colours, placed where it was last;
// both are stored again when it closes. nullopt when cancelled.
std::optional<int> Ask(int Initial, QWidget* Parent);
} // namespace colordialog
