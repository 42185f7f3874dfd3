/*
 * Keeps one process-wide table from the upper-cased class name to the registered spelling and the
 * factory; registrations fill it and the lookups by name read it.
 */
#include "kvRegistroClasses.h"

#include <map>

namespace {

// A function-local map: registrations run during static initialisation, in any order.
std::map<QString, std::pair<QString, TkvRegistroClasses::TFabrica>> &Tabela()
{
    static std::map<QString, std::pair<QString, TkvRegistroClasses::TFabrica>> LTabela;
    return LTabela;
}

}  // namespace

void TkvRegistroClasses::Registra(const QString &psClasse, TFabrica pfFabrica)
{
    Tabela()[psClasse.toUpper()] = {psClasse, std::move(pfFabrica)};
}

bool TkvRegistroClasses::Registrada(const QString &psClasse)
{
    return Tabela().count(psClasse.toUpper()) > 0;
}

QObject *TkvRegistroClasses::Cria(const QString &psClasse, QObject *poDono)
{
    const auto LIt = Tabela().find(psClasse.toUpper());
    return LIt == Tabela().end() ? nullptr : LIt->second.second(poDono);
}

QStringList TkvRegistroClasses::Classes()
{
    QStringList LLista;
    // Follows the sorted upper-cased keys, not the order of registration, and returns each name as
    // it was spelt when registered.
    for (const auto &[LsChave, LRegistro] : Tabela())
        LLista << LRegistro.first;
    return LLista;
}
