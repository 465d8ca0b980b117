// The print command: the composed picture goes to the print dialog as it
// is, never through the clipboard, which stays the user's.

#include "editor/ImageEditorForm.h"

#include "dialogs/ImagePrintForm.h"
#include "dialogs/SystemPrinters.h"

#include "document/ImageDraw.h"

void TfrmImageEditor::PrintCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    CommitTextEdits();
    DropSelectionOrObjects(true);
    TfrmImagePrint Dialog(Doc->Bitmap(), std::make_unique<TSystemPrinters>(), this);
    Dialog.exec();
}
