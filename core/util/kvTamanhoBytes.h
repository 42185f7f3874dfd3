#pragma once

#include <QString>

// A byte count as the screens show sizes: below 1024 "500 bytes"; then in Kbytes, Mbytes or
// Gbytes with one decimal and the user's separators ("1,5 Kbytes", "2.048,0 Mbytes").
class kvTamanhoBytes {
public:
    kvTamanhoBytes() = delete;
    static QString Formata(double pnBytes);
};
