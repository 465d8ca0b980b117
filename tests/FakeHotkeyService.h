#pragma once
// The system's side of the hot keys for tests: atoms are numbered from 100,
// and the keys in HeldElsewhere are held by another program.

#include "platform/HotkeyService.h"

#include <map>
#include <set>

class TFakeHotkeyService : public ka::THotkeyService {
public:
    std::uint32_t FindOrAddAtom(const QString& Name) override
    {
        return Atoms.try_emplace(Name, std::uint32_t(Atoms.size() + 100)).first->second;
    }
    bool Register(std::uint32_t Id, int Modifiers, int Key) override
    {
        if (HeldElsewhere.contains(Key))
            return false;
        Grabs[Id] = {Modifiers, Key};
        return true;
    }
    void Unregister(std::uint32_t Id) override { Grabs.erase(Id); }

    std::map<QString, std::uint32_t> Atoms;
    std::map<std::uint32_t, std::pair<int, int>> Grabs;
    std::set<int> HeldElsewhere;
};
