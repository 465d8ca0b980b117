/*
 * Runs a search for secrets over the read sources, using the user's comma-separated words. It
 * lists the results in a tree with one checkable group per kind and one checkable child per
 * secret. It mirrors the ticked ones onto the picture through TSecretMarks. The constructor wires
 * word edits to Find and check changes to ShowMarks, then calls Find once. Find rebuilds FSecrets
 * and the tree together, because each child holds an index into FSecrets that ShowMarks and Ticked
 * read back.
 */
#include "editor/FindSecretsDialog.h"

#include "editor/DialogParts.h"
#include "editor/EditorTexts.h"
#include "editor/SecretMarks.h"
#include "editor/TextTexts.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

namespace {

// Only child items carry this role, holding their secret's position in FSecrets; group items have
// none.
constexpr int SecretIndexRole = Qt::UserRole;

// Splits on commas, then trims and drops parts that are blank, so " a, ,b ," gives ["a", "b"].
QStringList SplitWords(const QString& Text)
{
    QStringList Words;
    for (const QString& Word : Text.split(u',', Qt::SkipEmptyParts))
        if (const QString Trimmed = Word.trimmed(); !Trimmed.isEmpty())
            Words << Trimmed;
    return Words;
}

// Every child of every group, with its secret's index.
template <class TFn>
void ForEachFound(const QTreeWidget& Tree, TFn&& Fn)
{
    for (int g = 0; g < Tree.topLevelItemCount(); ++g) {
        const QTreeWidgetItem* Group = Tree.topLevelItem(g);
        // Visits children in tree order, which after Find is grouped by kind, not the order of
        // FSecrets.
        for (int i = 0; i < Group->childCount(); ++i)
            Fn(*Group->child(i), Group->child(i)->data(0, SecretIndexRole).toInt());
    }
}

} // namespace

TfrmFindSecrets::TfrmFindSecrets(std::vector<ka::TReadSource> Read, const QStringList& Words, TPictureView& View,
                                 QWidget* Parent)
    : QDialog(Parent), FRead(std::move(Read)), FMarks(std::make_unique<TSecretMarks>(View))
{
    setObjectName(QStringLiteral("frmFindSecrets"));
    setWindowTitle(LangText(tx::FindSecretsTitle));
    auto* Column = new QVBoxLayout(this);
    treeFound = new QTreeWidget(this);
    treeFound->setObjectName(QStringLiteral("treeFound"));
    treeFound->setHeaderHidden(true);
    treeFound->setMinimumSize(420, 260);
    Column->addWidget(treeFound, 1);
    lblNothing = new QLabel(LangText(tx::NoSecretsFound), this);
    Column->addWidget(lblNothing);

    Column->addWidget(new QLabel(LangText(tx::SecretWordsLabel), this));
    // Joined with ", " so that SplitWords reads back the same list.
    editWords = new QLineEdit(Words.join(QStringLiteral(", ")), this);
    editWords->setObjectName(QStringLiteral("editWords"));
    Column->addWidget(editWords);

    auto* Cover = new QHBoxLayout;
    Cover->addWidget(new QLabel(LangText(tx::SecretCoverLabel), this));
    rdoSolid = new QRadioButton(LangText(tx::RedactSolid), this);
    rdoMosaic = new QRadioButton(LangText(tx::RedactMosaic), this);
    // Solid is the starting cover; Style reports Mosaic only while rdoMosaic is checked.
    rdoSolid->setChecked(true);
    Cover->addWidget(rdoSolid);
    Cover->addWidget(rdoMosaic);
    Cover->addStretch();
    Column->addLayout(Cover);

    auto* Buttons = new QHBoxLayout;
    QPushButton* Cancel = nullptr;
    ka::AddOkCancel(*this, *Buttons, btnOk, Cancel);
    Column->addLayout(Buttons);

    // textEdited fires on user edits only, not on setText, so every keystroke reruns the whole
    // search.
    connect(editWords, &QLineEdit::textEdited, this, &TfrmFindSecrets::Find);
    // Also fires when an auto-tristate group pushes its state to its children, so ticking a group
    // updates all its marks.
    connect(treeFound, &QTreeWidget::itemChanged, this, &TfrmFindSecrets::ShowMarks);
    // Must come after AddOkCancel, since Find ends in ShowMarks, which uses btnOk and FMarks.
    Find();
}

TfrmFindSecrets::~TfrmFindSecrets() = default;

void TfrmFindSecrets::Find()
{
    ka::TSecretSearch Search;
    Search.Words = Words();
    FSecrets = ka::FindDocumentSecrets(FRead, Search);
    // Keeps itemChanged from calling ShowMarks on a half-built tree; ShowMarks is called once at
    // the end instead.
    const QSignalBlocker Quiet(treeFound);
    treeFound->clear();
    // One slot per kind, null until the first secret of that kind creates its group; Kind is used
    // as the index unchecked.
    QTreeWidgetItem* Groups[ka::SecretKindCount] = {};
    for (std::size_t i = 0; i < FSecrets.size(); ++i) {
        const ka::TDocumentSecret& Secret = FSecrets[i];
        QTreeWidgetItem*& Group = Groups[int(Secret.Found.Kind)];
        if (!Group) {
            Group = new QTreeWidgetItem(treeFound);
            // Auto-tristate makes the group's tick follow its children: partial when some are
            // unticked, and ticking it ticks them all.
            Group->setFlags(Group->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            Group->setCheckState(0, Qt::Checked);
            Group->setExpanded(true);
        }
        auto* Item = new QTreeWidgetItem(Group);
        // A secret found in a sticker (StickerRow of 0 or more) gets the sticker note after its
        // text.
        Item->setText(0, Secret.StickerRow < 0 ? Secret.Found.Text
                                               : Secret.Found.Text + u' ' + LangText(tx::SecretInSticker));
        Item->setData(0, SecretIndexRole, int(i));
        Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
        Item->setCheckState(0, Qt::Checked);
    }
    // In the order of the kinds, each with its count.
    for (int Kind = 0; Kind < ka::SecretKindCount; ++Kind)
        if (QTreeWidgetItem* Group = Groups[Kind]) {
            // The kind's name is the text at SecretKindFirst's index plus Kind; for example, kind
            // 2 with three secrets shows that name followed by "(3)".
            Group->setText(0, QStringLiteral("%1 (%2)")
                                  .arg(LangText({tx::SecretKindFirst.Section, tx::SecretKindFirst.Index + Kind}))
                                  .arg(Group->childCount()));
            // Groups were created in the order their first secret turned up; moving each one to
            // the end in kind order sorts them, so found kinds 2 then 0 end up as 0 then 2.
            treeFound->addTopLevelItem(treeFound->takeTopLevelItem(treeFound->indexOfTopLevelItem(Group)));
        }
    treeFound->expandAll();
    // The nothing-found label shows only when the search returned no secrets.
    lblNothing->setVisible(FSecrets.empty());
    ShowMarks();
}

void TfrmFindSecrets::ShowMarks()
{
    std::vector<QRect> Boxes;
    // Parallel to Boxes, one entry per listed secret: unticked ones are still sent, marked false.
    std::vector<bool> Marked;
    ForEachFound(*treeFound, [&](const QTreeWidgetItem& Item, int Index) {
        Boxes.push_back(FSecrets[std::size_t(Index)].Shown);
        Marked.push_back(Item.checkState(0) == Qt::Checked);
    });
    // OK is enabled only while at least one secret is ticked.
    btnOk->setEnabled(std::find(Marked.begin(), Marked.end(), true) != Marked.end());
    FMarks->SetBoxes(std::move(Boxes), std::move(Marked));
}

// Returns copies of the ticked secrets in tree order, grouped by kind.
std::vector<ka::TDocumentSecret> TfrmFindSecrets::Ticked() const
{
    std::vector<ka::TDocumentSecret> Ticked;
    ForEachFound(*treeFound, [&](const QTreeWidgetItem& Item, int Index) {
        if (Item.checkState(0) == Qt::Checked)
            Ticked.push_back(FSecrets[std::size_t(Index)]);
    });
    return Ticked;
}

ka::TRedactStyle TfrmFindSecrets::Style() const
{
    return rdoMosaic->isChecked() ? ka::TRedactStyle::Mosaic : ka::TRedactStyle::Solid;
}

QStringList TfrmFindSecrets::Words() const
{
    // Reads the field as it is now, so it can differ from the words of the last search only if the
    // text was set without an edit.
    return SplitWords(editWords->text());
}
