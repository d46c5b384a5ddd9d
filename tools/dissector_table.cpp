// streamlab-dissector-table TEMPLATE OUTPUT: writes the Wireshark dissector,
// with the decryption table of the chat's substitution cipher computed from
// the program's own cipher (and the Windows-1251 code page) in place of the template's @DECRYPT_TABLE@ line,
// so the dissector and the program never disagree.
#include "common/win1251.h"
#include "core/mycrypt_cipher.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string DecryptTable()
{
    std::ostringstream lua;
    lua << "local decrypt_byte = {";
    for (int c = 0; c < 256; ++c) {
        if (c % 8 == 0)
            lua << "\n   ";
        char entry[24];
        std::snprintf(
            entry, sizeof entry, " [%d] = %d,", c, TMyCrypt::DecryptByte(static_cast<std::uint8_t>(c)));
        lua << entry;
    }
    lua << "\n}\n";
    // The upper half of Windows-1251 in UTF-8, for showing the text.
    lua << "local cp1251 = {";
    for (int b = 128; b < 256; ++b) {
        if (b % 8 == 0)
            lua << "\n   ";
        const char byte = static_cast<char>(b);
        lua << " [" << b << "] = \"" << FromWin1251(std::string_view(&byte, 1)).toStdString() << "\",";
    }
    lua << "\n}";
    return lua.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: streamlab-dissector-table TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream out;
    std::string line;
    bool replaced = false;
    while (std::getline(in, line)) {
        if (line == "@DECRYPT_TABLE@") {
            out << DecryptTable() << '\n';
            replaced = true;
        } else {
            out << line << '\n';
        }
    }
    if (!replaced) {
        std::cerr << argv[1] << " has no @DECRYPT_TABLE@ line\n";
        return 1;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
