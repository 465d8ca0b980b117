// Fuzz target of the document reader: any bytes, read as a document file
// and as a document stream, are either read or refused with
// EDocumentFileError; anything else (a crash, another exception, a
// sanitizer report) is a fault.

#include "document/DocumentFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    for (const ka::TDocumentLayout Layout : {ka::TDocumentLayout::File, ka::TDocumentLayout::Stream}) {
        TDataTable DT, FileDT, SelectionDT;
        try {
            ka::ReadDocument(Bytes, {DT, FileDT, SelectionDT}, Layout);
        } catch (const ka::EDocumentFileError&) {
        }
    }
    return 0;
}
