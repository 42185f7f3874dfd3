#pragma once

#include <QString>

#include <stdexcept>

// Text that cannot be read as the value asked for: an integer, a date or a time of day.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()) {}
};

// Position outside the items of a list.
class EListError : public std::runtime_error {
public:
    explicit EListError(const QString &psMensagem)
        : std::runtime_error(psMensagem.toStdString()) {}
};
