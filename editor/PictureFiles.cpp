// Making a picture current and parking it again; the first picture.

#include "editor/PictureFiles.h"

#include "settings/Global.h"
#include "settings/HandOver.h"
#include "settings/LangText.h"
#include "common/KaMath.h"
#include "common/KaStrUtils.h"
#include "document/DocumentFile.h"
#include "document/ImageDraw.h"
#include "document/UndoCopies.h"
#include "editor/FileTexts.h"
#include "editor/OpenFileThumbs.h"
#include "objects/RowCells.h"
#include "platform/Clipboard.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QFileInfo>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

// ConfigDT row 1 cells of this part.
constexpr int NewWidthCell = 0;
constexpr int NewHeightCell = 1;
constexpr int NewColorCell = 2;
constexpr int NewBackgroundCell = 3; // 2 transparent
constexpr int OpenLastCell = 30;
constexpr int LastPictureCell = 31;
constexpr int OpenDefaultCell = 32;
constexpr int DefaultPictureCell = 33;
constexpr int FitNewPicturesCell = 45;
constexpr int NotSaveDataFileCell = 49;

constexpr QSize DefaultNewSize(600, 400);
// Bounds each side of a new picture read from the configuration, and the parked view centre below.
constexpr int MaxNewSide = 30000;
constexpr double MaxParkedScale = 1000;
constexpr int MaxSelectionKind = 10;

// The document reads a picture with a document file itself.
bool HasDocumentFile(const QString& FileName)
{
    const QFileInfo File(FileName);
    // A document file is looked for three ways: for "a.png" these are "a.png.qlda", "a.png.raro"
    // and "a.raro".
    return QFileInfo::exists(FileName + u".qlda"_s) || QFileInfo::exists(FileName + u".raro"_s) ||
           QFileInfo::exists(File.path() + u'/' + File.completeBaseName() + u".raro"_s);
}

bool IsExistingFile(const QString& Path)
{
    return !Path.isEmpty() && QFileInfo(Path).isFile();
}

QString TooLargeText(QSize Size)
{
    // The pixel count is multiplied in 64 bits, so 50000 × 50000 shows 2500000000 instead of an
    // overflowed int.
    return LangText(1, 385) + u'\n' + LangText(1, 384) + u' ' + QString::number(Size.width()) + u" × "_s +
           QString::number(Size.height()) + u" = "_s + QString::number(qint64(Size.width()) * Size.height()) + u'.';
}

// Why a picture file gave no pixels, with the format its content has,
// under the file's name.
QString UnreadablePictureText(const QString& FileName, const TLoadedImage& Loaded)
{
    QString Why;
    switch (Loaded.Status) {
    case TImageLoadStatus::lsMissing:
        Why = LangText(tx::PictureMissing);
        break;
    case TImageLoadStatus::lsNotRegular:
        Why = LangText(tx::PictureNotRegular);
        break;
    default:
        // Neither missing nor irregular: either no format was recognised, or the content has a
        // known format but gave no pixels.
        Why = Loaded.Format == TImageFormat::ifUnknown ? LangText(tx::PictureOfNoFormat)
                                                       : LangText(tx::PictureDamaged).arg(ka::FormatName(Loaded.Format));
    }
    return u'"' + QFileInfo(FileName).fileName() + u"\"\n"_s + Why;
}

bool IsTooLarge(QSize Size)
{
    // 64-bit product, so two large sides do not overflow int before the comparison.
    return qint64(Size.width()) * Size.height() > ka::MaxImagePixels;
}

// The size of a new picture; a damaged configuration must not ask for more
// memory than any picture may have.
QSize NewPictureSize(const TRow& Settings)
{
    // Each side is clamped to 1..MaxNewSide with 600 × 400 as default; a size whose area is still
    // too large falls back to 600 × 400 as a whole.
    const QSize Size(ka::ReadChoiceCell(Settings, NewWidthCell, DefaultNewSize.width(), 1, MaxNewSide),
                     ka::ReadChoiceCell(Settings, NewHeightCell, DefaultNewSize.height(), 1, MaxNewSide));
    return IsTooLarge(Size) ? DefaultNewSize : Size;
}

std::vector<int> IdsOfRow(const TRow& Row)
{
    std::vector<int> Ids;
    for (int i = 0; i < Row.ItemCount(); ++i)
        Ids.push_back(ka::ReadClampedCell(Row, i, -1, -1, INT_MAX));
    return Ids;
}

} // namespace

TPictureFiles::TPictureFiles(TPictureFilesHost& Host, const QString& ListFileName) : FHost(Host)
{
    FList.Load(ListFileName);
}

TPictureFiles::~TPictureFiles() = default;

TRow& TPictureFiles::Settings()
{
    return *ConfigDT->Items(1);
}

void TPictureFiles::SaveList()
{
    FList.Save();
}

void TPictureFiles::FirstPicture(const QStringList& Args)
{
    // Only the first call does anything; once a document exists this returns at once.
    if (FDocument)
        return;
    Guarded([&] {
        if (Args.size() > 1)
            if (const auto Id = ParseCallerId(Args[1]))
                FCalledAppId = *Id;
        const TRow& S = Settings();
        const QString LastPicture = UnescapeText(ka::ReadTextCell(S, LastPictureCell));
        const QString DefaultPicture = UnescapeText(ka::ReadTextCell(S, DefaultPictureCell));
        QString Picture;
        // The choice goes in order: an existing file given on the command line, then the default
        // picture when that option is on and its file exists, then the last picture when that
        // option is on, else the first open entry, else nothing.
        if (!Args.isEmpty() && IsExistingFile(Args[0]))
            Picture = QFileInfo(Args[0]).absoluteFilePath();
        else if (ka::ReadBoolCell(S, OpenDefaultCell, false) && IsExistingFile(DefaultPicture))
            Picture = DefaultPicture;
        else if (ka::ReadBoolCell(S, OpenLastCell, false))
            Picture = IsExistingFile(LastPicture) ? LastPicture : FList.Count() > 0 ? FList.FileName(0) : QString();
        // An empty choice returns false without Activate, leaving the fallback below to make a new
        // picture.
        return !Picture.isEmpty() && Activate(Picture, false, {});
    });
    // A refused first picture must not leave the editor without one.
    if (!FDocument)
        ActivatePicture(QString(), false);
}

bool TPictureFiles::ActivatePicture(const QString& FileName, bool IsNew, TPictureSource Source)
{
    return Guarded([&] {
        // The current picture keeps its objects, history and changed mark.
        Park();
        return Activate(FileName, IsNew, std::move(Source));
    });
}

bool TPictureFiles::Activate(const QString& FileName, bool IsNew, TPictureSource Source)
{
    // An empty name never matches, so each call with an empty name makes another new picture.
    if (!FFileName.isEmpty() && FFileName == FileName)
        return false;
    TRow& S = Settings();
    // An already open entry is rebuilt from its parked stream instead of being read again.
    const int Existing = FileName.isEmpty() ? -1 : FList.IndexOf(FileName);

    TDocumentSource From;
    From.LangIndex = LangIndex;
    if (Existing >= 0)
        From.DocumentStream = FList.Parked(Existing).Stream;
    std::unique_ptr<TImageDraw> Built;
    // A new picture of the new-picture settings has nothing to lose until
    // it is edited; a pasted or captured one has its pixels.
    bool Blank = false;
    if (!FileName.isEmpty() && !IsNew) {
        From.ImageFile = FileName;
        // The document file is consulted only without a parked stream; a refusal returns with the
        // current picture unchanged.
        if (From.DocumentStream.isEmpty() && HasDocumentFile(FileName)) {
            TDocumentFileOutcome Outcome = OpenDocumentFile(From);
            if (Outcome.Refused)
                return false;
            Built = std::move(Outcome.Document);
        }
        // Nothing to decode when the document comes from its stream or file.
        if (!Built && From.DocumentStream.isEmpty() && !HasDocumentFile(FileName)) {
            TLoadedImage Loaded = ka::ReadImageFile(FileName);
            // The size is checked before emptiness, so a picture too large to decode is reported
            // with its size.
            if (Loaded.Status == TImageLoadStatus::lsTooLarge) {
                FHost.Inform(TooLargeText(Loaded.Size));
                return false;
            }
            if (Loaded.Bitmap.Empty()) {
                FHost.Inform(UnreadablePictureText(FileName, Loaded));
                return false;
            }
            From.Picture = std::move(Loaded.Bitmap);
            From.BitsPerPixel = Loaded.BitsPerPixel;
            // A picture with alpha gets a transparent canvas.
            From.CanvasTransparent = Loaded.HasAlpha;
        }
    } else {
        // The clipboard is read only when the source brings no bitmap of its own.
        if (Source.FromClipboard && Source.Bitmap.Empty())
            Source.Bitmap = TBitmap32::FromImage(ka::ClipboardImage());
        if (!Source.Bitmap.Empty()) {
            const QSize Size(Source.Bitmap.Width(), Source.Bitmap.Height());
            if (IsTooLarge(Size)) {
                FHost.Inform(TooLargeText(Size));
                return false;
            }
            // A pasted or captured picture's size becomes the new-picture size, which
            // NewPictureSize reads just below and later new pictures default to.
            S.Items(NewWidthCell).SetValue(Size.width());
            S.Items(NewHeightCell).SetValue(Size.height());
            From.Picture = std::move(Source.Bitmap);
            From.FromClipboard = true;
        }
        // Only an unnamed picture without pixels is blank; a pattern alone still counts as blank.
        Blank = FileName.isEmpty() && From.Picture.Empty();
        const QSize Size = NewPictureSize(S);
        From.Width = Size.width();
        From.Height = Size.height();
        From.CanvasColor = ka::ReadClampedCell(S, NewColorCell, 0xFFFFFF, 0, 0xFFFFFF);
        // The background choice is clamped to 0..2; only 2 makes the canvas transparent.
        From.CanvasTransparent = ka::ReadChoiceCell(S, NewBackgroundCell, 0, 0, 2) == 2;
        From.CanvasPattern = std::move(Source.Pattern);
    }

    FHost.EndEffectDrawing();
    // Built before anything changes: a picture that cannot be built leaves
    // the current one as it was.
    const int DecodedBits = From.Picture.Empty() ? -1 : From.BitsPerPixel;
    // Built from the file itself: this is the file as the picture read it.
    const bool FromFile = !From.ImageFile.isEmpty() && From.DocumentStream.isEmpty();
    if (!Built)
        Built = std::make_unique<TImageDraw>(std::move(From));
    // The file's depth goes into the parked stream with the rest.
    if (DecodedBits > 0)
        Built->FileDT().Items(0)->Items(ka::FileBitsPerPixelCell).SetValue(DecodedBits);
    // An untouched new picture is parked as a stream too (it has no file),
    // and comes back untouched.
    const bool Untouched = Existing >= 0 && !ka::ReadBoolCell(FList.Row(Existing), of::ChangedCell, false);
    if (Blank || (Untouched && FList.IsNew(Existing)))
        Built->SetUnchanged();
    Built->SetNotSaveDataFile(ka::ReadBoolCell(S, NotSaveDataFileCell, false));
    // Every change the document reports updates the entry's changed mark and, when it flips, the
    // strip.
    Built->OnChanged = [this](TImageDraw* Sender) { SetCurrentChanged(Sender->Changed()); };
    FHost.DocumentCreated(*Built);

    // Up to here nothing changed; from here on the new document takes over. An empty name gets a
    // generated entry name.
    const int Entry = AddOpenFileEntry(FileName);
    FFileName = FList.FileName(Entry);
    ShowCurrentName();
    // DocumentGoing is sent only when there is an old document, before the move assignment
    // destroys it.
    if (FDocument)
        FHost.DocumentGoing();
    FDocument = std::move(Built);

    // Needs FDocument to be the new document, so it follows the assignment.
    AttachHistory(Entry);
    TRow& Row = FList.Row(Entry);
    // The file's stamp is taken only when the picture was read from the file, not from a parked
    // stream.
    if (FromFile)
        FList.Parked(Entry).Stamp = StampOf(FileName);
    SetCurrentChanged(FDocument->Changed());
    FDocument->InitBitmap();
    FDocument->Draw();
    FDocument->SetAntialiasing(ka::ReadBoolCell(Row, of::AntialiasingCell, false));
    FHost.DocumentShown(*FDocument, ParkedViewOf(Entry));
    // The saved tool is clamped to the shape types from shArrow to shCustomStyle, default shArrow;
    // the selection kind to 0..10, default 0.
    FHost.RestoreTool(ka::ReadChoiceCell(Row, of::ToolCell, int(TShapeType::shArrow), 0, int(TShapeType::shCustomStyle)),
                      ka::ReadClampedCell(Row, of::SelectionKindCell, 0, 0, MaxSelectionKind));
    FHost.ImageSizeChanged();
    ListChanged();
    return true;
}

void TPictureFiles::ListChanged()
{
    if (OnListChanged)
        OnListChanged();
}

int TPictureFiles::AddOpenFileEntry(const QString& FileName)
{
    TRow& S = Settings();
    QString Name = FileName;
    if (!Name.isEmpty())
        S.Items(LastPictureCell).SetText(EscapeText(Name));
    else
        Name = FList.NewPictureName(LangText(1, 1), LangIndex);
    int Entry = FList.IndexOf(Name);
    if (Entry < 0) {
        FList.InsertEntry(Name, FileName.isEmpty(), NewPictureSize(S));
        Entry = 0;
    }
    FList.SetCurrent(Entry);
    FList.Table().SetRowIndex(Entry);
    return Entry;
}

void TPictureFiles::AttachHistory(int Entry)
{
    TDataTable& History = FList.Parked(Entry).UndoDT;
    FDocument->SetUndoDT(&History);
    // With fewer than two steps the history is started from the document as it is; otherwise the
    // saved step index is clamped to 0..Last, defaulting to the last step.
    if (History.ItemCount() < 2) {
        FDocument->SaveUndoFirst();
        return;
    }
    const int Last = History.ItemCount() - 1;
    FDocument->SetUndoIndex(ka::ReadClampedCell(FList.Row(Entry), of::UndoIndexCell, Last, 0, Last));
    FDocument->Godo(true);
}

TParkedView TPictureFiles::ParkedViewOf(int Entry) const
{
    const TRow& Row = FList.Row(Entry);
    TParkedView View;
    // A parked zoom is used only when it parses and lies in (0, 1000]; otherwise View keeps its
    // own scale.
    if (const auto Scale = ka::CellTextToFloat(ka::ReadTextCell(Row, of::ZoomCell));
        Scale && *Scale > 0 && *Scale <= MaxParkedScale)
        View.Scale = *Scale;
    // The centre is clamped to -30000..60000 on each axis, default 0.
    View.Center = QPoint(ka::ReadClampedCell(Row, of::CenterXCell, 0, -MaxNewSide, 2 * MaxNewSide),
                         ka::ReadClampedCell(Row, of::CenterYCell, 0, -MaxNewSide, 2 * MaxNewSide));
    View.FitWhenLarger = ka::ReadBoolCell(Settings(), FitNewPicturesCell, false);
    return View;
}

void TPictureFiles::SetCurrentChanged(bool Changed)
{
    const int Current = FList.CurrentIndex();
    // Nothing happens without a current entry or when the mark already matches, so the strip is
    // not redrawn needlessly.
    if (Current < 0 || ka::ReadBoolCell(FList.Row(Current), of::ChangedCell, false) == Changed)
        return;
    FList.Row(Current).Items(of::ChangedCell).SetAsBool(Changed);
    ListChanged();
}

void TPictureFiles::SaveToStream()
{
    Guarded([this] {
        Park();
        return true;
    });
}

void TPictureFiles::Park()
{
    const int Entry = FList.CurrentIndex();
    if (!FDocument || Entry < 0)
        return;
    // Called before anything of the document is written.
    FHost.FinishEdits();
    TRow& Row = FList.Row(Entry);
    // A new picture has no file to be built from again.
    FList.Parked(Entry).Stream =
        FDocument->Changed() || FList.IsNew(Entry) ? FDocument->SaveToStream() : QByteArray();
    const QPointF Center = FHost.ViewCenterPoint();
    Row.Items(of::ZoomCell).SetText(ka::FloatToCellText(FHost.ViewScale()));
    Row.Items(of::CenterXCell).SetValue(ka::RoundToInt(Center.x()));
    Row.Items(of::CenterYCell).SetValue(ka::RoundToInt(Center.y()));
    Row.Items(of::AntialiasingCell).SetAsBool(FDocument->Antialiasing());
    Row.Items(of::UndoIndexCell).SetValue(FDocument->UndoIndex());
    Row.Items(of::ToolCell).SetValue(FHost.CurrentToolType());
    Row.Items(of::SelectionKindCell).SetValue(FHost.CurrentSelectionKind());
    // Selections are remembered only for steps after the first.
    if (FDocument->UndoIndex() > 0)
        RememberUndoSelection();
    // A picture without file shows what it looks like now.
    if (FList.IsNew(Entry))
        FList.Parked(Entry).Shown = EntryPicturesOf(FDocument->Bitmap(), FList.Parked(Entry).Shown.Generation + 1);
}

// The current step gives back the objects selected now, under the tool
// current now, when the picture is shown again.
void TPictureFiles::RememberUndoSelection()
{
    TDataTable* History = FDocument->UndoDT();
    const int Index = FDocument->UndoIndex();
    // An index past the history's end gives no step.
    TUndoCopies* Step = History && Index < History->ItemCount() ? UndoCopiesOf(*History, Index) : nullptr;
    if (!Step)
        return;
    // A later step without a selection of its own relied on this one's.
    if (Index + 1 < History->ItemCount())
        if (TUndoCopies* Next = UndoCopiesOf(*History, Index + 1); Next && !Next->Selection)
            Next->Selection = LatestUndoCopy(*History, Index, &TUndoCopies::Selection);
    Step->Selection = std::make_shared<const TUndoSelection>(
        TUndoSelection{FDocument->ToolType(), IdsOfRow(FDocument->SelectedIds())});
}

void TPictureFiles::ShowCurrentName()
{
    // Only the name part of the path is shown.
    FHost.SetPictureCaption(QFileInfo(FFileName).fileName());
}
