#pragma once
// Assimp trusts the counts a model file gives: a file of a few hundred bytes can ask for
// tens of gigabytes, and the editor, with the user's unsaved documents, would be the one
// to go when the machine runs out. While a model is read, the process's address space is
// capped a fixed budget above what it uses already, so such a file fails as an allocation
// error that assimp reports, instead of taking all memory.

#include <QtGlobal>

class AddressSpaceBudget
{
public:
    // What a read may add to the address space; the game's formats hold at most 65,535
    // vertices, so no model worth importing needs nearly this much.
    static constexpr quint64 kDefaultBytes = quint64(4) << 30;

    explicit AddressSpaceBudget(quint64 bytes = kDefaultBytes);
    ~AddressSpaceBudget();
    AddressSpaceBudget(const AddressSpaceBudget&) = delete;
    AddressSpaceBudget& operator=(const AddressSpaceBudget&) = delete;

    // False where no cap can be set: builds with AddressSanitizer, whose allocator ends the
    // program on a failed allocation instead of throwing, and systems without the limit.
    static bool Available();

private:
    bool capped_ = false;
    quint64 previous_ = 0;
};
