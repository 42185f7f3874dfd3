#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Biblioteca_Utils {

// CPF check digits. With pbMascara the text is read as "999.999.999-99": the characters at
// the places of the points and the hyphen are dropped whatever they hold. Eleven zeros are
// no CPF.
bool ValidaCPF(const QString &psCPF, bool pbMascara);

// CNPJ check digits of a 14-digit text. With pbSomenteNumeros the text is first reduced to
// its digits (tkvString::LimpaNumero), which keeps "," too. Fourteen zeros pass, as the
// arithmetic says; a 14-character text holding a non-digit raises EConvertError.
bool ValidaCNPJ(const QString &psCNPJ, bool pbSomenteNumeros);

}  // namespace Biblioteca_Utils

// Switches of the program's command line; never instantiated.
// A name matches an argument that begins with it, without regard to case; when the name
// holds an "=", the comparison runs up to and including it ("md=").
class tkvParametros {
public:
    tkvParametros() = delete;

    static bool Existe(const QString &psParametro);
    // The text after "name=" of the first matching argument; psPadrao when none matches.
    // A bare "name" yields an empty text, not psPadrao.
    static QString Valor(const QString &psParametro, const QString &psPadrao);

    static bool Existe(const QString &psParametro, const QStringList &pslArgumentos);
    static QString Valor(const QString &psParametro, const QString &psPadrao,
                         const QStringList &pslArgumentos);

    // The arguments the two-argument forms read: the given list, or (std::nullopt) the
    // process's own, without the program name. Tests and embedding programs set it.
    static void DefineArgumentos(const std::optional<QStringList> &pslArgumentos);
    static QStringList Argumentos();
};

// Per-user settings where the Windows programs used the registry (HKEY_CURRENT_USER): one
// INI file in the user's configuration folder. A key "Software\KOVA\GXR" is the group
// "Software/KOVA/GXR"; never instantiated.
class tkvRegistroWindows {
public:
    tkvRegistroWindows() = delete;

    // Empty when the key or the value does not exist.
    static QString LerChave(const QString &psChave, const QString &psValor);
    // Creates the key when missing. Throws EInOutError when the file cannot be written.
    static void GravaChave(const QString &psChave, const QString &psValor, const QString &psConteudo);

    static QString ArquivoRegistro();
};
