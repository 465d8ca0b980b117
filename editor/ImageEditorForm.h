#pragma once
// The main window of the editor: the tool groups on the left, the picture
// view in the middle, commands above and the status line below. It works on
// one document at a time, the current one of the open pictures, and turns
// every mouse event on the view into calls on it.
//
// The window's parts live in files of their own: ImageEditorLayout.cpp
// builds the widgets, ImageEditorTools.cpp keeps the tool state,
// ImageEditorMouse.cpp routes the mouse, ImageEditorCommands.cpp the keys
// and commands, ImageEditorEditMenu.cpp the menu over the picture,
// ImageEditorDocument.cpp the reactions to the document, and
// ImageEditorFiles.cpp the open pictures.

#include "editor/ListThumbs.h"
#include "editor/PictureFiles.h"
#include "editor/PictureFilesHost.h"
#include "editor/PropertySync.h"

#include "objects/ShapeType.h"
#include "raster/EffectMode.h"
#include "raster/KaCatalogues.h"
#include "raster/Redaction.h"
#include "storage/KaPresets.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QSlider;
class QToolBar;
class QTimer;
class QBoxLayout;
class QToolButton;
class TColorButton;
struct TWatermarkSettings;
class TEffectBrushPanel;
class TPropertyBar;
class TStylePanel;
class TRulerBar;
class TRulerReadout;
class TToolOptionsPanel;
class TSelectionOptionsPanel;
class TPencilOptionsPanel;
class TGradientFillPanel;
class TFreeShapePanel;
class TImageDraw;
class TImgFreeShape;
class TInPlaceText;
class TRow;
struct TGradientStops;
class TPictureView;
class TPreviewPane;
class TTextPanel;
class TToolPanels;
class TOpenFileStrip;
struct TViewMouseEvent;

class THotkeys;
class TTrayIcon;
class TKaImageSnap;
class TCountdownWindow;
class TPinWindow;
enum class TCaptureKind;
enum class TImageFormat;

namespace ka {
enum class TKeyCommand;
class THotkeyService;
class TInstanceChannel;
struct TInstanceMessageData;
} // namespace ka

class TfrmImageEditor : public QMainWindow, private TPictureFilesHost {
    Q_OBJECT
public:
    explicit TfrmImageEditor(QWidget* Parent = nullptr);
    ~TfrmImageEditor() override;

    // The first picture: the command line's, else what the options ask for.
    void OpenFirstPicture(const QStringList& Arguments);

    // --- what tests and the layout reach
    TImageDraw* Document() const;
    TPictureView* View() const { return FView; }
    TToolPanels* ToolPanels() const { return FToolPanels; }
    TTextPanel* TextPanel() const { return FTextPanel; }
    TInPlaceText* InPlaceText() const { return FInPlace; }
    TPreviewPane* PreviewPane() const { return FPreviewPane; }
    TPropertyBar* PropertyBar() const { return FPropertyBar; }
    const TPresetTables& PresetTables() const { return FPresets; }
    TRulerReadout* RulerReadoutPanel() const { return FRulerReadout; }
    TPictureFiles& Files() { return *FFiles; }
    TShapeType CurrentTool() const { return FShapeType; }
    void SelectTool(TShapeType Tool);

    // Starts the capture of the kind called Kind (editor/CaptureKinds.h)
    // once the current event is handled; other names are ignored.
    void StartCapture(const QString& Kind);

    // --- the gallery: its window belongs to the program, which connects these
    std::function<void()> OnShowGallery;
    void ShowGalleryCommand();
    // A picture was saved (the gallery reads it again when it holds it).
    std::function<void(const QString& FileName)> OnPictureSaved;
    // Opens a picture handed over by the gallery.
    void OpenGalleryPicture(const QString& FileName);
    // Pastes pictures handed over by the gallery into the current picture as
    // stickers, in the order given.
    void InsertImageFiles(const QStringList& FileNames);

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // --- creation (ImageEditorForm.cpp)
    void CreateTables();
    void SaveTables() noexcept;
    void RegisterMainWindow();
    void HandleInstanceMessage(const ka::TInstanceMessageData& Message);
    void BringToFront();
    // Runs a command; an error becomes a message and the window goes on.
    void Guarded(const std::function<void()>& Command);

    // --- widgets (ImageEditorLayout.cpp)
    void CreateLayout();
    void CreateCommandBar();
    void CreateZoomControls(QToolBar* Bar);
    void CreateStatusLine();
    QMenu* CreateMainMenu();
    QMenu* CreateCopyMenu();
    void ApplySkinColors();
    void UpdateCommandState();
    void ZoomChanged(int Percent);

    // --- tool state (ImageEditorTools.cpp)
    void ShapeToolClicked(int Tag);
    void SelectionToolClicked(int Kind);
    void LoadToolStyle();
    // A change in the text panel: into the tool's defaults, so the next
    // text has it, and onto the selected texts (with a step of the history
    // when Step).
    void TextPanelChanged(const QString& Name, const QString& Value, bool Step);
    // Switches the outline on for the text tool and the selected text box
    // when they show no frame.
    void ShowTextBoxFrame();
    void SyncToolButtons();
    void UpdateImageCursor();
    void DropSelectionOrObjects(bool SaveUndo);
    void CommitPendingUndo();
    int SelectionKind() const;
    QPoint ViewCenter() const;

    // --- text: the text panel and typing in place (ImageEditorText.cpp)
    void ConnectTextEditing();
    // Double click on a text or callout: a caret in it.
    void BeginInPlaceText(int ShapeId, QPointF PicturePoint);
    // Ends typing in place; a changed text makes one step of the history.
    void EndInPlaceText();
    // Finishes every text edit in progress (panel and in place), each with
    // its step, before something else acts on the document.
    void CommitTextEdits();
    void InPlaceTextEdited(const QString& Text);
    // The panel shows the selected text's attributes (after typing in place).
    void ShowTextAttributes();

    // --- pencil strokes and polygons (ImageEditorPoints.cpp)
    // The menus of the polyline and polygon tool buttons.
    void AttachPointToolMenus();
    // The document takes the pencil options of the configuration.
    void ApplyPencilOptions(TImageDraw& Doc) const;
    // The polygon tool's style, from its row of the tool defaults.
    int PolygonType() const;
    // A polygon of a clicked style is being clicked corner by corner.
    bool PolygonClicking() const;
    // A press while a polygon is clicked: the left one adds the corner at
    // the preview point, the right one gives the polygon up.
    void PolygonCornerPress(bool Left);
    // The press that starts a stroke or a clicked polygon is its first point.
    void PointObjectStarted();
    // A double click ends a clicked polygon: kept with 3 corners or more.
    void PolygonDoubleClicked();

    // --- the mouse on the view (ImageEditorMouse.cpp)
    void ImageMouseDown(const TViewMouseEvent& E);
    void ImageMouseMove(const TViewMouseEvent& E);
    void ImageMouseUp(const TViewMouseEvent& E);
    void ImageDblClick(const TViewMouseEvent& E);
    void ImageMouseLeave();
    void ImageWheel(QPoint Pos, QPoint AngleDelta, Qt::KeyboardModifiers Modifiers);
    // Which part of a press decides: hit test, creation, tool action.
    bool PressOnObjects(const TViewMouseEvent& E, bool& MenuAllowed);
    void PressCreates(const TViewMouseEvent& E);
    void WandClick();
    void DragMoves(const TViewMouseEvent& E);
    void ReleaseEnds(const TViewMouseEvent& E);
    bool CreationInvalid() const;
    bool MultiClickCreating() const;
    void ZoomToolRelease(const TViewMouseEvent& E);
    void AutoScrollTick();
    void SetModifierKey(Qt::KeyboardModifiers Modifiers);

    // --- the free-shape tool and panel (ImageEditorFreeShape.cpp)
    void ConnectFreeShapePanel();
    void RefreshFreeShapePanel();
    // The free shape being drawn with the free-shape tool, or null.
    TImgFreeShape* DrawnFreeShape() const;
    // Each true when the free-shape tool took the event.
    bool FreeShapePress(const TViewMouseEvent& E);
    bool FreeShapeMove();
    bool FreeShapeRelease();
    bool FreeShapeDoubleClick();
    // A new free shape was just created by a press: its first node.
    void FreeShapeStarted();
    void FreeShapeEnd(TImgFreeShape& Drawn);
    // Another tool chosen while a free shape is drawn: the path ends there.
    void EndFreeShapeDrawing();
    // Alt went down or up outside drawing: the append marks follow.
    void FreeShapeAltChanged(bool Down);

    // --- keys and commands (ImageEditorCommands.cpp)
    // A key the window's key listener routed (editor/KeyRouting.h); false
    // when it did nothing with it.
    bool RunKeyCommand(ka::TKeyCommand Command, int Key);
    // Every key of the window passes here first (an application-wide
    // filter): true when it is used up.
    bool WindowKeyEvent(QObject* Watched, QEvent* Event);
    // The wheel over a drop-down, spin box or slider of the tool pane
    // scrolls the pane: passing over one must not change a setting.
    bool PaneWheelEvent(QObject* Watched, QEvent* Event);
    void FillSelectionCommand();
    void CopyMergedCommand();
    void UndoCommand();
    void RedoCommand();
    void RestoreCommand();
    void DeleteCommand();
    void CutCommand();
    void CopyCommand();
    void PasteCommand();
    void SelectAllObjects();
    void NudgeSelection(int Key);
    // Esc: ends typing in place, else cancels a drag in progress, else
    // clears the object selection.
    void EscapeCommand();
    bool SelectionOpAllowed();
    void AfterEdit();

    // --- the picture's geometry and watermark (ImageEditorGeometry.cpp)
    // The toolbar's image menu: turns, mirrors, free rotation, skew and
    // transform, and the picture's size, canvas and watermark.
    QMenu* CreateImageMenu();
    // The menu's items are enabled while a picture is open.
    void EnableWithDocument(QMenu& Menu);
    // Quarter turns (0 left, 1 right, 2 half) and mirrors (0 left-right,
    // 1 top-bottom) of the picture.
    void RotateCommand(int Mode);
    void FlipCommand(int Mode);
    void TurnOrMirror(const std::function<void(TImageDraw&)>& Change);
    void ImageSizeCommand();
    void CanvasSizeCommand();
    void WatermarkCommand();
    // The watermark of the stored settings on Doc, or none.
    // Shows the watermark S on Doc's picture, not yet part of it.
    void ShowWatermark(TImageDraw& Doc, const TWatermarkSettings& S);
    // The end of a geometry command: redraw, one step, the size shown.
    void GeometryDone();
    // --- free rotation, skew and transform (ImageEditorGeometryEffects.cpp):
    // effects of the whole picture, previewed, one step when applied.
    // Mode is emRotate or emSkew, through the one-value effect dialog.
    void TurnOrSkewCommand(TEffectMode Mode);
    void TransformCommand();
    // Doc ready for the geometry effect Mode: text committed, brushes and
    // selections ended. Null without a picture.
    TImageDraw* PrepareGeometryEffect(TEffectMode Mode);

    // --- stickers and the crop frame (ImageEditorStickers.cpp)
    QMenu* CreatePasteMenu();
    // A picture file the user chooses, decoded; nothing when cancelled or
    // unreadable (the user is told).
    std::optional<TBitmap32> ChoosePicture(const QString& Title);
    // Image, or the clipboard's picture, as a sticker in the middle of the view.
    void PasteImageCommand(TBitmap32 Image, bool FromClipboard);
    void ReplaceStickerCommand();
    void CropCommand();
    // Redaction (editor/ImageEditorRedaction.cpp).
    void RedactCommand(ka::TRedactStyle Style);
    void AddRedactItems(QMenu& Menu);
    // With the redact tool, the selection a drag just made is covered and
    // goes: the release's step holds the covered pixels alone.
    void RedactDraggedRectangle();
    // After a crop, once per document: drop the cut-away part from the original?
    void AskToDropCutAway();
    // Text recognition (editor/ImageEditorTextCommands.cpp): "Copy Text"
    // and "Find Secrets to Redact..." on the picture's menu.
    void AddTextItems(QMenu& Menu);
    void CopyTextCommand();
    void FindSecretsCommand();
    // The text of a screen capture to the clipboard, shown in a notice.
    void DeliverCapturedText(const QImage& Capture);
    // Reads Region of Picture (a copy the worker keeps) with Cancel over
    // Over, then the text to the clipboard and the notice.
    void CopyTextOf(TBitmap32 Picture, const QRect& Region, QWidget* Over);
    // Index as in objects/CropRatio.h; the crop frame takes the ratio at once.
    void CropRatioCommand(int Index);
    // The ratios, and the saved sizes with saving the frame's size.
    void AddCropRatioItems(QMenu& Menu);
    void CropSizeCommand(QSize Size);

    // --- effects and colour adjustment (ImageEditorEffects.cpp)
    QMenu* CreateEffectsMenu();
    // Runs effect Mode of the catalogue on the selected sticker, the lifted
    // pixels or the picture: at once, or through its dialog.
    void LaunchEffect(TEffectMode Mode);
    QString EffectCaption(TEffectMode Mode) const;

    // --- printing (ImageEditorPrint.cpp)
    void PrintCommand();

    // --- custom shadow, reflection and gradient dialogs (ImageEditorEffectDialogs.cpp)
    TRow* CurrentToolRow();
    void EditCustomShadow();
    void EditCustomReflection();
    void EditCustomGradient();
    void EditCustomTextGradient();

    // --- property panels: the Properties panel, the colour drop-downs and
    // the text panel's letter colour and gradient (ImageEditorProperties.cpp);
    // rulers and the measuring ruler's read-out (ImageEditorRulers.cpp)
    void CreatePropertyBar(QWidget* Parent);
    void ConnectColorButton(TColorButton* Button, TColorTarget Target);
    // The panels show the selected object's values, else the tool's.
    void RefreshPropertyBar();
    TPropertySync PropertySync();
    void PropertyColorChosen(TColorTarget Target, std::optional<int> Color);
    void ShadowOrReflectChosen(const TPropertyColumn& Property, int Mode);
    void GradientChosen(int Mode);
    void TextGradientChosen(int Mode);
    QWidget* CreateRulers(QWidget* View);
    void ShowRulers(bool Show);
    // A guide dragged out of a ruler and let go at Global over the picture.
    void DropGuide(QPoint Global, bool Horizontal);
    // The measuring ruler's read-out shows while its tool is chosen.
    void SyncRulerReadout();
    void UpdateRulerReadout(int X1, int Y1, int X2, int Y2);
    TPropertyBar* FPropertyBar = nullptr;
    TToolOptionsPanel* FToolOptions = nullptr;
    TColorSession FColorSession;
    TRulerBar* FTopRuler = nullptr;
    TRulerBar* FLeftRuler = nullptr;
    TRulerReadout* FRulerReadout = nullptr;

    // --- option panels of the selection, pencil stroke and gradient tools,
    // the selection's feather and the guide lock (ImageEditorOptionPanels.cpp)
    // The panels go into Column from At on.
    void CreateOptionPanels(QWidget* Parent, QBoxLayout& Column, int At);
    void RefreshOptionPanels();
    void FeatherCommand();
    // New region selections take the kind's anti-aliasing from its panel.
    void TakeSelectionAntialiasing(TImageDraw& Doc);
    static bool GuidesLocked();
    void LockGuides(bool Locked);
    TSelectionOptionsPanel* FSelectionOptions = nullptr;
    TPencilOptionsPanel* FPencilOptions = nullptr;
    TGradientFillPanel* FGradientPanel = nullptr;

    // --- the style panel and the pictures of the drop-down lists (ImageEditorStyles.cpp)
public:
    TStylePanel* StylePanel() const { return FStylePanel; }
    TToolOptionsPanel* ToolOptionsPanel() const { return FToolOptions; }

private:
    void CreateStylePanel(QWidget* Parent);
    // The kind whose styles and properties the panels show: the tool's, or
    // the selected object's when no tool is chosen.
    TShapeType PanelKind() const;
    void RefreshStylePanel();
    void StyleTileChosen(int StyleId);
    const TListThumbs& ListThumbs();
    TStylePanel* FStylePanel = nullptr;
    std::unique_ptr<TListThumbs> FListThumbs;

    // --- the pane of effect previews (ImageEditorPreviewPane.cpp)
    // The pane with its switch between effects and frames.
    QWidget* CreatePreviewPane(QWidget* Parent);
    // The items of the shown list, in the current language.
    void RefreshPaneItems();
    // The pane's previews follow the current picture's original.
    void RefreshPanePicture();
    // A click on the pane's item Index: its effect runs at once or through
    // its dialog.
    void ApplyPreviewItem(int Index);
    // The status line's button that shows or hides the pane.
    void CreatePaneToggle();
    void ShowPreviewPane(bool Shown);
    // Frame Mode of Kind through the frame dialog, on the selected sticker
    // or the picture (ImageEditorFrames.cpp). The edge frames bring their
    // picture, the pattern frames their layers (whose table keeps the
    // dialog's values for the run).
    struct TFrameSource {
        TBitmap32 EdgePicture;
        TDataTable* Pattern = nullptr;
    };
    void LaunchFrame(int Kind, int Mode, const TFrameSource& Source);
    std::optional<QPoint> FFrameDialogPos; // where the frame dialog was last

    // --- the menu over the picture (ImageEditorEditMenu.cpp)
    void ShowEditMenu(QPoint GlobalPos);
    void LoadSelectionCommand();
    void SaveSelectionCommand();

    // --- the current document's events (ImageEditorDocument.cpp)
    void BindDocument(TImageDraw& Doc);
    void ShapeSelected();
    void ShapeModified();
    void UpdateImageSizeLabel();
    void AntTick();

    // --- the open pictures (ImageEditorFiles.cpp): TPictureFilesHost
    void DocumentCreated(TImageDraw& Doc) override;
    void FinishEdits() override { CommitTextEdits(); }
    void DocumentGoing() override;
    void DocumentShown(TImageDraw& Doc, const TParkedView& View) override;
    void RestoreTool(int Tool, int SelectionKind) override;
    QPointF ViewCenterPoint() const override;
    double ViewScale() const override;
    int CurrentToolType() const override;
    int CurrentSelectionKind() const override;
    void EndEffectDrawing() override;
    void DropSelectionOrObjectsForFiles(bool SaveUndo) override;
    void SetPictureCaption(const QString& PictureName) override;
    void ImageSizeChanged() override;
    void PictureSaved(const QString& FileName) override;
    void Inform(const QString& Text) override;
    TAnswer Ask(const QString& Text, TAskButtons Buttons, TAnswer Default) override;
    std::optional<QString> ChooseOpenFile(const QString& Folder) override;
    std::optional<TSaveChoice> ChooseSaveFile(const QString& Folder, const QString& Name, int Filter) override;
    std::optional<TNewPicture> AskNewPicture() override;
    std::optional<TJpgChoice> AskJpgOptions(const TImageDraw& Doc, int Quality) override;
    std::optional<int> AskBmpBits() override;
    void NewCommand();
    void OpenCommand();
    void SaveCommand();
    void SaveAsCommand();
    void ClosePictureCommand();

    // --- painting tools, fill and gradient (ImageEditorPaint.cpp); the
    // mouse handlers pass their events on, true when the tool took it
    static bool IsPaintingTool(TShapeType Tool);
    const TRow* ToolRow(TShapeType Tool) const;
    void PrepareToolOnDocument(TImageDraw& Doc, TShapeType Tool);
    // Magic tools (editor/ImageEditorMagicTools.cpp).
    void ConnectEffectBrushPanel();
    void MagicToolClicked(int Tag, bool Down);
    void StartEffectDrawing(int Tag);
    void ApplyEffectBrush();
    bool EffectToolPress(const TViewMouseEvent& E);
    bool EffectToolMove(const TViewMouseEvent& E);
    bool EffectToolRelease();
    bool PaintToolPress(const TViewMouseEvent& E);
    bool PaintToolMove(const TViewMouseEvent& E);
    bool PaintToolRelease();
    int GradientMode() const;
    TGradientStops ChosenGradientStops() const;
    // The presets of the gradient tool in the gradient editor.
    void EditGradientPresets();
    // The painting tools' fore colour and the gradient tool's back colour.
    TColor32 ForeColor() const;
    TColor32 BackColor() const;

    // --- settings: main menu, language, colour schemes, options, capture
    // hot keys and the tray (ImageEditorSettings.cpp)
    void CreateSettings();
    void DoneSettings() noexcept;
    void AddSettingsMenuItems(QMenu& Menu);
    bool ApplySkin(int Index);
    void OptionsCommand();
    // Opens the web page whose address row 1 keeps in Cell (Default until
    // one is set); tells the user when no browser takes it.
    void OpenWebPage(int Cell, const QString& Default);
    void HotkeyCapture(int Row);
    void ToggleMainWindow();
    std::unique_ptr<ka::THotkeyService> FHotkeyService;
    std::unique_ptr<THotkeys> FHotkeys;
    std::unique_ptr<TTrayIcon> FTray; // goes before the hot keys it shows

    // --- screen capture: the capture run and its delivery (ImageEditorCapture.cpp)
    void CaptureScreen(TCaptureKind Kind);
    void TrayCapture(TCaptureKind Kind);
    void SetMainVisible(bool Visible);
    void DeliverCapture(const QImage& Capture);
    void OpenCapture(const QImage& Capture);
    void PinCapture(const QImage& Capture);
    QString SaveCaptureToGallery(const QImage& Capture, TImageFormat Format);
    std::unique_ptr<TKaImageSnap> FSnap;
    std::unique_ptr<TCountdownWindow> FCountdown;
    bool FCapturing = false;
    QRect FCaptureArea; // where on the screen the capture being delivered was taken, when known
    std::vector<std::unique_ptr<TPinWindow>> FPins; // pictures pinned to the screen
    QString FPictureCaption;    // the picture's part of the window caption

    // --- tables and files
    TPresetTables FPresets;
    TCatalogues FCatalogues;
    std::unique_ptr<TPictureFiles> FFiles;
    ka::TInstanceChannel* FInstanceChannel = nullptr; // child QObject
    bool FAppClosed = false;

    // --- widgets, owned by the window
    TPictureView* FView = nullptr;
    TToolPanels* FToolPanels = nullptr;
    QScrollArea* FToolSide = nullptr;
    // The redact tool is on: a rectangle selection dragged out is covered
    // at once with FRedactStyle, the style last chosen for redacting.
    bool FRedacting = false;
    ka::TRedactStyle FRedactStyle = ka::TRedactStyle::Solid;
    TEffectBrushPanel* FEffectBrushPanel = nullptr;
    int FMagicTag = -1; // the active magic tool's button, -1 for none
    TTextPanel* FTextPanel = nullptr;
    TFreeShapePanel* FFreeShapePanel = nullptr;
    TPreviewPane* FPreviewPane = nullptr;
    bool FPaneShowsFrames = false;
    // frames2: the pane with its switch, and the button that shows or hides it
    QWidget* FPaneSide = nullptr;
    QToolButton* sbShowRight = nullptr;
    TInPlaceText* FInPlace = nullptr; // child of the view
    QLabel* lblXY = nullptr;
    QLabel* lblARGB = nullptr;
    QLabel* lblImageSize = nullptr;
    QLabel* lblImageBits = nullptr;
    QLabel* lblObject = nullptr;
    QLabel* lblAngle = nullptr;
    QLabel* lblMsg1 = nullptr;
    QAction* actSave = nullptr;
    QAction* actUndo = nullptr;
    QAction* actRedo = nullptr;
    QAction* actRestore = nullptr;
    QToolButton* sbEffects = nullptr;
    QToolButton* sbZoom = nullptr;
    QSlider* FZoomSlider = nullptr;
    QTimer* FAutoScroll = nullptr;
    QTimer* FAnts = nullptr;
    QTimer* FZoomCount = nullptr;

    // --- files: the open-file strip below the view, closing to the tray
    // (ImageEditorStrip.cpp)
    void CreateOpenFileStrip();
    // The tray's exit: the save questions, then the program ends.
    void TrayCloseCommand();
    // Closing the window only hides it while the tray icon can bring it back.
    bool ClosingKeepsRunning() const;
    // Export and replace the original image (ImageEditorFiles.cpp).
    void AddOriginalMenuItems(QMenu& Menu);
    TOpenFileStrip* FOpenFileStrip = nullptr; // child of the view's column

    // --- tool state
    TShapeType FShapeType = TShapeType::shArrow;
    TShapeType FShapeType_B = TShapeType::shArrow;
    int FShapeStyleId = 0;
    int FShapeOpacity = 255;
    int FShapeFillColor = 0;
    int FX = 0, FY = 0;   // picture point of the last press
    int FXA = 0, FYA = 0; // view point of the last press
    int FX2 = 0, FY2 = 0;
    int FX2A = -1, FY2A = -1;
    // The crop ratio chosen (objects/CropRatio.h); every picture gets it.
    int FCropRatioIndex = -1;
    bool FMouseDownLeft = false;
    bool FMouseDownLeftAndMoved = false;
    bool FShapeMoved = false;
    bool FCancelCreatingShape = false;
    bool FDblClick = false;
    // The last press moved the caret of typing in place; its release does nothing.
    bool FPressPlacedCaret = false;
    int FModifySelection = 0;
    bool FDeleteSelectionOrCopSuccess = false;
    bool FPressCtl = false, FPressSht = false, FPressAlt = false;
    // Alt rests on an open end of a free shape: the next one continues it.
    bool FShapeAppending = false;
    // Set while the zoom controls follow a zoom change, so they do not zoom again.
    bool FPending = false;
    // Showing or hiding panel widgets under the pointer sends enter and
    // leave events, whose handling refreshes the panels again.
    bool FRefreshingPanels = false;
};
