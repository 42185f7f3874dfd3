/*
 * Feeds a table view with a query's rows, either read at once or fetched in blocks through a
 * server cursor as the view asks for more. Abre starts a result, LeBloco appends each fetched
 * block, and Fecha ends the cursor early. The blocks are kept as they came, with FaInicio holding
 * the first row of each, and data converts a cell only when asked. FbCursorAberto decides whether
 * more rows can come, and FbTransacaoPropria whether ending the cursor also ends the transaction.
 */
#include "kvModeloConsulta.h"

#include "kvErroBanco.h"
#include "kvOracleSession.h"

#include <algorithm>

namespace {
const QString CsCursor = QStringLiteral("kv_console");
}

TkvModeloConsulta::TkvModeloConsulta(QObject *pPai) : QAbstractTableModel(pPai) {}

// An exception that left a destructor would end the program, so whatever Fecha throws stops here.
TkvModeloConsulta::~TkvModeloConsulta()
{
    try {
        Fecha();
    } catch (...) {
        // The session may be gone already; the server drops the cursor with it.
    }
}

void TkvModeloConsulta::Limpa()
{
    beginResetModel();
    FaBlocos.clear();
    FaInicio.clear();
    FaTipos.clear();
    FaNomes.clear();
    FiLinhas = 0;
    endResetModel();
}

// Names and types grow in step, since data and headerData use the same column number for both;
// Limpa must have emptied them first.
void TkvModeloConsulta::Colunas(const TkvPgResultado &poResultado)
{
    for (int LiColuna = 0; LiColuna < poResultado.Colunas(); ++LiColuna) {
        FaNomes << kvConversao::NomeColuna(poResultado.NomeColuna(LiColuna));
        FaTipos.push_back(kvConversao::TipoDoOid(poResultado.TipoColuna(LiColuna), poResultado.ModificadorColuna(LiColuna)));
    }
}

void TkvModeloConsulta::Abre(TkvOracleSession *poSessao, const QString &psSQL, bool pbCursor)
{
    // Must come before FpSessao changes: the old cursor has to be closed on the session that
    // opened it.
    Fecha();
    Limpa();
    FpSessao = poSessao;
    if (!pbCursor) {
        TkvPgResultado LResultado = poSessao->Executa(psSQL, TkvVariaveis());
        beginResetModel();
        Colunas(LResultado);
        FiLinhas = LResultado.Linhas();
        FaInicio.push_back(0);
        FaBlocos.push_back(std::move(LResultado));
        endResetModel();
        return;
    }
    // Such a cursor lives only inside a transaction. When none was open, this one is the model's
    // to roll back; one that was already open stays untouched.
    FbTransacaoPropria = !poSessao->InTransaction();
    try {
        // On a line of its own, so that the server's error lines count from the statement.
        poSessao->Executa(QStringLiteral("DECLARE %1 NO SCROLL CURSOR FOR\n").arg(CsCursor) + psSQL, TkvVariaveis());
    } catch (EkvErroBanco &E) {
        if (FbTransacaoPropria)
            poSessao->Rollback();
        FbTransacaoPropria = false;
        throw EkvErroBanco(E.ErrorCode(), E.Texto(), E.SqlState(), qMax(0, E.Linha() - 1), E.Linha() > 1 ? E.Posicao() : 0);
    }
    FbCursorAberto = true;
    beginResetModel();
    LeBloco();
    endResetModel();
}

void TkvModeloConsulta::LeBloco()
{
    TkvPgResultado LResultado =
        FpSessao->Executa(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(FiBloco).arg(CsCursor), TkvVariaveis());
    if (FaNomes.isEmpty())
        Colunas(LResultado);
    const int LiNovas = LResultado.Linhas();
    // Fewer rows than asked for mean the end. With blocks of 100, 250 rows end at the third fetch,
    // and so do 200, whose third fetch is empty. CLOSE comes before the rollback, which would
    // itself remove the cursor.
    if (LiNovas < FiBloco) {
        FpSessao->Executa(QStringLiteral("CLOSE %1").arg(CsCursor), TkvVariaveis());
        FbCursorAberto = false;
        if (FbTransacaoPropria)
            FpSessao->Rollback();
        FbTransacaoPropria = false;
    }
    if (LiNovas > 0) {
        FaInicio.push_back(FiLinhas);
        FaBlocos.push_back(std::move(LResultado));
        FiLinhas += LiNovas;
    }
}

void TkvModeloConsulta::Fecha()
{
    if (!FbCursorAberto)
        return;
    // Cleared before the server is called, so that a failure below is not tried again by the next
    // Fecha.
    FbCursorAberto = false;
    if (FpSessao && FpSessao->Connected()) {
        if (FbTransacaoPropria)
            FpSessao->Rollback();
        else
            FpSessao->Executa(QStringLiteral("CLOSE %1").arg(CsCursor), TkvVariaveis());
    }
    FbTransacaoPropria = false;
}

int TkvModeloConsulta::rowCount(const QModelIndex &pPai) const { return pPai.isValid() ? 0 : FiLinhas; }

int TkvModeloConsulta::columnCount(const QModelIndex &pPai) const { return pPai.isValid() ? 0 : int(FaNomes.size()); }

QVariant TkvModeloConsulta::data(const QModelIndex &pIndice, int piPapel) const
{
    if (piPapel != Qt::DisplayRole || !pIndice.isValid() || pIndice.row() >= FiLinhas)
        return QVariant();
    const auto LBloco = std::upper_bound(FaInicio.cbegin(), FaInicio.cend(), pIndice.row()) - 1;
    const TkvPgResultado &LResultado = FaBlocos[size_t(LBloco - FaInicio.cbegin())];
    const int LiLinha = pIndice.row() - *LBloco;
    if (LResultado.Nulo(LiLinha, pIndice.column()))
        return QVariant();
    return kvConversao::Texto(FaTipos[size_t(pIndice.column())], LResultado.Valor(LiLinha, pIndice.column()),
                              LResultado.Tamanho(LiLinha, pIndice.column()));
}

QVariant TkvModeloConsulta::headerData(int piSecao, Qt::Orientation peOrientacao, int piPapel) const
{
    if (piPapel != Qt::DisplayRole)
        return QVariant();
    if (peOrientacao == Qt::Vertical)
        return piSecao + 1;
    return piSecao < FaNomes.size() ? QVariant(FaNomes.at(piSecao)) : QVariant();
}

bool TkvModeloConsulta::canFetchMore(const QModelIndex &pPai) const { return !pPai.isValid() && FbCursorAberto; }

void TkvModeloConsulta::fetchMore(const QModelIndex &pPai)
{
    if (!canFetchMore(pPai))
        return;
    const int LiAntes = FiLinhas;
    try {
        LeBloco();
    } catch (...) {
        // Closing the cursor makes canFetchMore false, so the view does not repeat the failing
        // fetch.
        Fecha();
        throw;
    }
    if (FiLinhas > LiAntes) {
        // The rows were appended before the view heard of them: announce them now.
        const int LiNovas = FiLinhas;
        // beginInsertRows expects rowCount to still give the old number. Going from 100 to 200
        // rows, the count returns to 100, rows 100 to 199 are announced, and then it becomes 200.
        FiLinhas = LiAntes;
        beginInsertRows(QModelIndex(), LiAntes, LiNovas - 1);
        FiLinhas = LiNovas;
        endInsertRows();
    }
}
