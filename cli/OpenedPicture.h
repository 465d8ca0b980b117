#pragma once
// A picture opened as the editor opens it, with its document.

#include "document/ImageDraw.h"
#include "storage/KaPresets.h"

#include <QtCore/QString>

#include <memory>

namespace cli {

// A picture with its document and the preset tables its objects' effects
// name. The presets are the built-in ones, which every start of the editor
// builds the same; the folder keeps them from reading any table file.
struct TOpenedPicture {
    TPresetTables Presets;
    std::unique_ptr<TImageDraw> Doc;
    bool HasDocument = false; // the picture came with a document file
};

// Opens the picture as the editor does: the document built from the
// picture's document file when there is one (the picture's header is only
// checked), else from the decoded picture; then composed. Returns an error
// message instead when that fails.
QString OpenPicture(const QString& FileName, TOpenedPicture& Opened);

} // namespace cli
