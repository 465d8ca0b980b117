#pragma once
// The kinds of table file the program reads: enciphered with and without a
// verify code (the data folder's tables and the gallery's), plain text (the
// tables inside packages), and an enciphered text. Shared by the table
// reader's fuzz target and the program that writes its seeds.

#include "storage/KaDataTable.h"

#include <memory>

namespace fuzz {

struct TTableKind {
    const char* Name;
    int IOMode;
    bool Verify;
    TColumnSet ConvertSet;
};

inline const TTableKind TableKinds[] = {
    {"verified", 2, true, {}},
    {"enciphered", 2, false, MakeColumnSet({0, 1, 2})},
    {"plain", 0, false, {}},
    {"text-enciphered", 4, false, MakeColumnSet({1})},
};

inline std::unique_ptr<TDataTable> NewTable(const TTableKind& Kind)
{
    auto Table = std::make_unique<TDataTable>(QString(), Kind.ConvertSet);
    Table->SetIOMode(Kind.IOMode);
    Table->SetIsAddVerifyCode(Kind.Verify);
    return Table;
}

} // namespace fuzz
