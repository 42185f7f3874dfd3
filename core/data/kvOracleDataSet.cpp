/*
 * Runs a query through the session and serves its rows to fields and grids, which read cells by
 * position and follow the signals. A position goes through FaIndice, once that is in use, to a row
 * of the result or to a local row; the row under edit is read from FaBuffer instead. Edit, Insert
 * and Append prepare that buffer, Post hands it to the event and stores it as a local row, and
 * Cancel drops it. With cached updates the event waits for ApplyUpdates, after which the caller
 * commits and calls CommitUpdates. Row and data signals are held back while controls are disabled.
 */
#include "kvOracleDataSet.h"

#include "kvOracleAux.h"
#include "kvOracleSession.h"

#include "kvErroBanco.h"

#include <QCoreApplication>

namespace {

const QString CsNaoEmEdicao = QStringLiteral("O conjunto de dados não está em edição ou inclusão");

}  // namespace

TkvOracleDataSet::TkvOracleDataSet(QObject *AOwner) : QObject(AOwner) {}

TkvOracleDataSet::~TkvOracleDataSet() = default;

void TkvOracleDataSet::SetSQL(const QString &psSQL)
{
    Close();
    FsSQL = psSQL;
}

void TkvOracleDataSet::Open()
{
    if (Active())
        return;
    if (!FpSessao)
        throw EkvErroDataSet(QStringLiteral("O conjunto de dados não tem sessão"));
    FoResultado = FpSessao->Executa(FsSQL, FoVariaveis);
    FaCampos.clear();
    for (int LiColuna = 0; LiColuna < FoResultado.Colunas(); ++LiColuna) {
        const int LiModificador = FoResultado.ModificadorColuna(LiColuna);
        const TkvTipoCampo LeTipo = kvConversao::TipoDoOid(FoResultado.TipoColuna(LiColuna), LiModificador);
        int LiTamanho = 0, LiEscala = -1;
        // PostgreSQL's type modifier carries 4 extra: varchar(30) arrives as 34 and gives size 30.
        // For numeric the low 16 bits of the rest are the scale: numeric(10,2) is 10 * 65536 + 2 +
        // 4 = 655366, giving scale 2. Without a modifier the size stays 0 and the scale -1.
        if (LeTipo == ftString && LiModificador >= 4)
            LiTamanho = LiModificador - 4;
        else if ((LeTipo == ftDecimal || LeTipo == ftInteger) && LiModificador >= 4)
            LiEscala = (LiModificador - 4) & 0xffff;
        FaCampos.push_back(std::make_unique<TkvCampo>(this, LiColuna, kvConversao::NomeColuna(FoResultado.NomeColuna(LiColuna)),
                                                      LeTipo, LiTamanho, LiEscala));
    }
    FbIndiceProprio = false;
    FaIndice.clear();
    FaLinhasLocais.clear();
    FaBuffer.clear();
    LimpaCache();
    FiLinha = FoResultado.Linhas() > 0 ? 0 : -1;
    FbBof = true;
    FbEof = FiLinha < 0;
    MudaEstado(dsBrowse);
    emit Aberto();
    Avisa([this] { emit DadosMudaram(); });
}

void TkvOracleDataSet::AbreLocal(const QList<TkvColunaLocal> &paColunas, std::vector<std::vector<QByteArray>> paLinhas)
{
    Close();
    FaCampos.clear();
    for (const TkvColunaLocal &LColuna : paColunas)
        FaCampos.push_back(std::make_unique<TkvCampo>(this, int(FaCampos.size()), LColuna.sNome, LColuna.eTipo, 0, -1));
    FaLinhasLocais = std::move(paLinhas);
    // A short row is padded with null cells and a long one is cut, so indexing by column stays in
    // range.
    for (auto &LaLinha : FaLinhasLocais)
        LaLinha.resize(FaCampos.size());
    // No result stands behind these rows, so the index points at local ones from the start: three
    // rows give -1, -2, -3, read back as local rows 0, 1, 2.
    FaIndice.resize(FaLinhasLocais.size());
    for (size_t LiI = 0; LiI < FaIndice.size(); ++LiI)
        FaIndice[LiI] = -qint32(LiI + 1);
    FbIndiceProprio = true;
    FbLocal = true;
    FiLinha = FaIndice.empty() ? -1 : 0;
    FbBof = true;
    FbEof = FiLinha < 0;
    MudaEstado(dsBrowse);
    emit Aberto();
    Avisa([this] { emit DadosMudaram(); });
}

// Discards the row under edit and the pending cached changes without posting them; the SQL,
// variables and session stay for the next Open. The signals go out after the data is cleared, so
// their listeners find an empty dataset.
void TkvOracleDataSet::Close()
{
    if (!Active())
        return;
    FbLocal = false;
    FoResultado = TkvPgResultado();
    FaCampos.clear();
    FbIndiceProprio = false;
    FaIndice.clear();
    FaLinhasLocais.clear();
    FaBuffer.clear();
    LimpaCache();
    FiLinha = -1;
    FbBof = FbEof = true;
    MudaEstado(dsInactive);
    emit Fechado();
    Avisa([this] { emit DadosMudaram(); });
}

void TkvOracleDataSet::Refresh()
{
    VerificaAberto();
    if (FbLocal)
        return;
    // Read before Close, which sets FiLinha to -1. If fewer rows come back, SetRecNo stops at the
    // last one.
    const int LiLinha = RecNo();
    Close();
    Open();
    if (LiLinha > 0)
        SetRecNo(LiLinha);
}

TkvCampo &TkvOracleDataSet::Field(int piIndice) const
{
    if (piIndice < 0 || piIndice >= FieldCount())
        throw EkvErroDataSet(QStringLiteral("Campo de índice %1 não existe").arg(piIndice));
    return *FaCampos[size_t(piIndice)];
}

TkvCampo *TkvOracleDataSet::FindField(const QString &psNome) const
{
    for (const auto &LCampo : FaCampos)
        if (LCampo->FieldName().compare(psNome, Qt::CaseInsensitive) == 0)
            return LCampo.get();
    return nullptr;
}

TkvCampo &TkvOracleDataSet::FieldByName(const QString &psNome) const
{
    TkvCampo *LpCampo = FindField(psNome);
    if (!LpCampo)
        throw EkvErroDataSet(QStringLiteral("Campo '%1' não encontrado").arg(psNome));
    return *LpCampo;
}

QString TkvOracleDataSet::RecordCardPreenchido() const
{
    if (!Active())
        return {};
    QString LsTexto;
    qsizetype LiPos = 0;
    for (;;) {
        // When the closing "#" is missing, the loop ends and the rest, lone "#" included, is
        // copied as it stands.
        const qsizetype LiAbre = FsRecordCard.indexOf(QLatin1Char('#'), LiPos);
        const qsizetype LiFecha = LiAbre < 0 ? -1 : FsRecordCard.indexOf(QLatin1Char('#'), LiAbre + 1);
        if (LiFecha < 0)
            break;
        LsTexto += FsRecordCard.mid(LiPos, LiAbre - LiPos);
        LsTexto += FieldByName(FsRecordCard.mid(LiAbre + 1, LiFecha - LiAbre - 1)).AsString();
        LiPos = LiFecha + 1;
    }
    return LsTexto + FsRecordCard.mid(LiPos);
}

QStringList TkvOracleDataSet::FieldNames() const
{
    QStringList LslNomes;
    for (const auto &LCampo : FaCampos)
        LslNomes.append(LCampo->FieldName());
    return LslNomes;
}

int TkvOracleDataSet::RecordCount() const
{
    return FbIndiceProprio ? int(FaIndice.size()) : FoResultado.Linhas();
}

// Points psValor at the stored bytes without copying them, so the pointer holds until that row's
// storage changes. The row under edit comes from FaBuffer; for others the index entry picks a
// result row or a local one. False means NULL. The caller checks the row and column ranges
// beforehand.
bool TkvOracleDataSet::Celula(int piLinha, int piColuna, const char *&psValor, int &piTamanho) const
{
    if ((FeEstado == dsEdit || FeEstado == dsInsert) && piLinha == FiLinha) {
        const QByteArray &LValor = FaBuffer[size_t(piColuna)];
        psValor = LValor.constData();
        piTamanho = int(LValor.size());
        return !LValor.isNull();
    }
    const qint32 LiOrigem = FbIndiceProprio ? FaIndice[size_t(piLinha)] : piLinha;
    if (LiOrigem >= 0) {
        if (FoResultado.Nulo(LiOrigem, piColuna))
            return false;
        psValor = FoResultado.Valor(LiOrigem, piColuna);
        piTamanho = FoResultado.Tamanho(LiOrigem, piColuna);
        return true;
    }
    // Entry -3 gives -(-3 + 1) = 2, the third local row; the shift by one leaves 0 free for the
    // result's first row.
    const QByteArray &LValor = FaLinhasLocais[size_t(-(LiOrigem + 1))][size_t(piColuna)];
    psValor = LValor.constData();
    piTamanho = int(LValor.size());
    return !LValor.isNull();
}

bool TkvOracleDataSet::CelulaAtual(int piColuna, const char *&psValor, int &piTamanho) const
{
    VerificaAberto();
    // During ApplyUpdates the handler's fields must see the copy being applied, which may be a
    // deleted row that is no longer in the list.
    if (FpLinhaAplicando) {
        const QByteArray &LValor = (*FpLinhaAplicando)[size_t(piColuna)];
        psValor = LValor.constData();
        piTamanho = int(LValor.size());
        return !LValor.isNull();
    }
    if (FiLinha < 0)
        return false;    // an empty dataset reads as nulls
    return Celula(FiLinha, piColuna, psValor, piTamanho);
}

void TkvOracleDataSet::DefineCelulaAtual(int piColuna, QByteArray psValor)
{
    // Values the handler sets land in the copy and need no edit state; no signal goes out because
    // the shown row has not changed yet.
    if (FpLinhaAplicando) {
        (*FpLinhaAplicando)[size_t(piColuna)] = std::move(psValor);
        return;
    }
    if (FeEstado != dsEdit && FeEstado != dsInsert)
        throw EkvErroDataSet(CsNaoEmEdicao);
    FaBuffer[size_t(piColuna)] = std::move(psValor);
    Avisa([this] { emit LinhaMudou(FiLinha); });
}

QVariant TkvOracleDataSet::ValorCelula(int piLinha, int piColuna) const
{
    const char *LsValor;
    int LiTamanho;
    // The order of the tests matters: Celula may run once both indices are in range, and LsValor
    // and LiTamanho may be read once it returns true. A closed dataset has no fields, so it gives
    // the same empty answer.
    if (piLinha < 0 || piLinha >= RecordCount() || piColuna < 0 || piColuna >= FieldCount()
        || !Celula(piLinha, piColuna, LsValor, LiTamanho))
        return QVariant();
    return kvConversao::Variant(FaCampos[size_t(piColuna)]->DataType(), LsValor, LiTamanho);
}

QString TkvOracleDataSet::TextoCelula(int piLinha, int piColuna) const
{
    const char *LsValor;
    int LiTamanho;
    // NULL and a position out of range both give a null string, so the caller cannot tell them
    // apart here.
    if (piLinha < 0 || piLinha >= RecordCount() || piColuna < 0 || piColuna >= FieldCount()
        || !Celula(piLinha, piColuna, LsValor, LiTamanho))
        return QString();
    return kvConversao::Texto(FaCampos[size_t(piColuna)]->DataType(), LsValor, LiTamanho);
}

void TkvOracleDataSet::VerificaAberto() const
{
    if (!Active())
        throw EkvErroDataSet(QStringLiteral("Operação não permitida com o conjunto de dados fechado"));
}

void TkvOracleDataSet::VerificaNavegacao()
{
    VerificaAberto();
    // A Post that throws stops the move, which keeps the user on the row with its unsaved values.
    if (FeEstado == dsEdit || FeEstado == dsInsert)
        Post();
}

// Clamps the target into the list: with 5 rows, 8 becomes 4 and -1 becomes 0; an empty list gives
// -1. Setting Bof and Eof is left to the caller.
void TkvOracleDataSet::Posiciona(int piLinha)
{
    const int LiTotal = RecordCount();
    FiLinha = LiTotal == 0 ? -1 : qBound(0, piLinha, LiTotal - 1);
    Avisa([this] { emit RegistroAtualMudou(FiLinha); });
}

void TkvOracleDataSet::SetRecNo(int piLinha)
{
    VerificaNavegacao();
    Posiciona(piLinha - 1);
    // Both flags stay false even on the first or last row; they are raised here for an empty list.
    FbBof = FbEof = RecordCount() == 0;
}

void TkvOracleDataSet::First()
{
    VerificaNavegacao();
    Posiciona(0);
    FbBof = true;
    FbEof = RecordCount() == 0;
}

void TkvOracleDataSet::Last()
{
    VerificaNavegacao();
    Posiciona(RecordCount() - 1);
    FbEof = true;
    FbBof = RecordCount() == 0;
}

// Eof and Bof tell of an attempt to pass an end, not of standing on the end row. With 3 rows,
// moving on from position 1 lands on 2 with Eof false; the next call aims at 3, sets Eof and stays
// on 2. So a loop of First, Eof and Next handles the last row before it stops.
void TkvOracleDataSet::MoveBy(int piDistancia)
{
    VerificaNavegacao();
    const int LiTotal = RecordCount();
    const int LiDestino = FiLinha + piDistancia;
    FbEof = LiTotal == 0 || LiDestino >= LiTotal;
    FbBof = LiTotal == 0 || LiDestino < 0;
    if (LiTotal > 0 && LiDestino != FiLinha)
        Posiciona(LiDestino);
}

void TkvOracleDataSet::Next() { MoveBy(1); }
void TkvOracleDataSet::Prior() { MoveBy(-1); }

void TkvOracleDataSet::MaterializaIndice()
{
    if (FbIndiceProprio)
        return;
    const int LiTotal = FoResultado.Linhas();
    FaIndice.resize(size_t(LiTotal));
    // The order starts as the result's own; from then on inserting and removing rows changes this
    // list and leaves the result as it came.
    for (int LiI = 0; LiI < LiTotal; ++LiI)
        FaIndice[size_t(LiI)] = LiI;
    FbIndiceProprio = true;
}

void TkvOracleDataSet::MudaEstado(TkvEstadoDataSet peEstado)
{
    if (FeEstado == peEstado)
        return;
    FeEstado = peEstado;
    emit EstadoMudou(peEstado);
}

// Gives false when there is no handler or the handler does not set the flag. Callers insist on
// true for I, U and D and ignore the answer for L, C and R.
bool TkvOracleDataSet::Aplica(QChar pAcao, QString &psNovoRowId)
{
    bool LbAplicado = false;
    if (FoOnApplyRecord)
        FoOnApplyRecord(this, pAcao, LbAplicado, psNovoRowId);
    return LbAplicado;
}

void TkvOracleDataSet::Edit()
{
    VerificaAberto();
    if (FeEstado == dsEdit || FeEstado == dsInsert)
        return;
    if (RecordCount() == 0) {
        Insert();
        return;
    }
    // Lock and check run before the buffer is filled, so a handler that throws leaves the row in
    // browse state.
    if (!FbCachedUpdates) {
        QString LsNada;
        Aplica(QLatin1Char('L'), LsNada);
        Aplica(QLatin1Char('C'), LsNada);
    }
    // NULL cells keep the null QByteArray assigned here, while an empty text becomes an empty but
    // non-null one, so the two stay distinct.
    FaBuffer.assign(size_t(FieldCount()), QByteArray());
    for (int LiColuna = 0; LiColuna < FieldCount(); ++LiColuna) {
        const char *LsValor;
        int LiTamanho;
        if (Celula(FiLinha, LiColuna, LsValor, LiTamanho))
            FaBuffer[size_t(LiColuna)] = QByteArray(LsValor, LiTamanho);
    }
    MudaEstado(dsEdit);
}

void TkvOracleDataSet::Insert()
{
    VerificaNavegacao();
    MaterializaIndice();
    const int LiPosicao = qMax(FiLinha, 0);
    FaLinhasLocais.emplace_back(size_t(FieldCount()), QByteArray());
    // The size is taken after the new row was added, so the first local row gets entry -1 and the
    // second -2. That row holds nulls until Post moves the buffer into it.
    FaIndice.insert(FaIndice.begin() + LiPosicao, -qint32(FaLinhasLocais.size()));
    FaBuffer.assign(size_t(FieldCount()), QByteArray());
    FiLinha = LiPosicao;
    FbBof = FbEof = false;
    MudaEstado(dsInsert);
    Avisa([this, LiPosicao] { emit LinhaInserida(LiPosicao); });
    Avisa([this] { emit RegistroAtualMudou(FiLinha); });
    // The handler runs last, in insert state, so the defaults it assigns reach FaBuffer.
    if (FoOnNewRecord)
        FoOnNewRecord(this);
}

void TkvOracleDataSet::Append()
{
    VerificaNavegacao();
    MaterializaIndice();
    // Taken before the index grows, when the count equals the new row's position.
    FiLinha = RecordCount();
    FaLinhasLocais.emplace_back(size_t(FieldCount()), QByteArray());
    FaIndice.push_back(-qint32(FaLinhasLocais.size()));
    FaBuffer.assign(size_t(FieldCount()), QByteArray());
    FbBof = FbEof = false;
    MudaEstado(dsInsert);
    Avisa([this] { emit LinhaInserida(FiLinha); });
    Avisa([this] { emit RegistroAtualMudou(FiLinha); });
    if (FoOnNewRecord)
        FoOnNewRecord(this);
}

void TkvOracleDataSet::Post()
{
    VerificaAberto();
    if (FeEstado != dsEdit && FeEstado != dsInsert)
        throw EkvErroDataSet(CsNaoEmEdicao);
    const bool LbInclusao = FeEstado == dsInsert;
    if (!FbCachedUpdates) {
        QString LsNovoRowId;
        if (!Aplica(LbInclusao ? QLatin1Char('I') : QLatin1Char('U'), LsNovoRowId))
            throw EkvErroDataSet(QStringLiteral("Não há rotina de gravação para este registro"));
        if (LbInclusao && !LsNovoRowId.isEmpty()) {
            // The rowid goes into the buffer because that is what gets stored as the row below.
            if (TkvCampo *LpRowId = FindField(QStringLiteral("ROWID")))
                FaBuffer[size_t(LpRowId->Index())] = LsNovoRowId.toUtf8();
        }
        QString LsNada;
        // Comes after the write but while the row is still in edit or insert state, so values the
        // handler reads back into the fields are stored with the row.
        Aplica(QLatin1Char('R'), LsNada);
    }
    MaterializaIndice();
    // A result row is not written over: its edit becomes a new local row and the index entry is
    // turned to it, while a row that is already local is replaced in place. The reference is into
    // FaIndice, so growing FaLinhasLocais does not disturb it.
    qint32 &LiOrigem = FaIndice[size_t(FiLinha)];
    if (LiOrigem >= 0) {
        FaLinhasLocais.push_back(std::move(FaBuffer));
        LiOrigem = -qint32(FaLinhasLocais.size());
    } else {
        FaLinhasLocais[size_t(-(LiOrigem + 1))] = std::move(FaBuffer);
    }
    if (FbCachedUpdates) {
        // A row inserted in the cache stays an insert however often it is changed.
        const size_t LiLocal = size_t(-(LiOrigem + 1));
        // Local rows can be added without a mark, so the list is stretched with 0 before it is
        // indexed.
        FaPendencia.resize(FaLinhasLocais.size(), 0);
        FaPendencia[LiLocal] = LbInclusao || FaPendencia[LiLocal] == 'I' ? 'I' : 'U';
    }
    FaBuffer.clear();
    MudaEstado(dsBrowse);
    Avisa([this] { emit LinhaMudou(FiLinha); });
}

void TkvOracleDataSet::Cancel()
{
    if (FeEstado == dsInsert) {
        const int LiLinha = FiLinha;
        // The index entry goes but the local row stays behind unused, because removing it would
        // shift the numbers that other entries hold.
        FaIndice.erase(FaIndice.begin() + LiLinha);
        FaBuffer.clear();
        MudaEstado(dsBrowse);
        Avisa([this, LiLinha] { emit LinhaRemovida(LiLinha); });
        Posiciona(LiLinha);
    } else if (FeEstado == dsEdit) {
        FaBuffer.clear();
        MudaEstado(dsBrowse);
        Avisa([this] { emit LinhaMudou(FiLinha); });
    }
}

void TkvOracleDataSet::Delete()
{
    VerificaAberto();
    if (FeEstado == dsInsert) {
        Cancel();
        return;
    }
    // Drops changes typed but not posted, so the row is deleted with its last posted values.
    Cancel();
    if (RecordCount() == 0)
        throw EkvErroDataSet(QStringLiteral("Não há registro para excluir"));
    if (FbCachedUpdates) {
        // A stored row is kept to be deleted at ApplyUpdates; one inserted in the cache just goes.
        MaterializaIndice();
        const qint32 LiOrigem = FaIndice[size_t(FiLinha)];
        const bool LbSoNoCache = LiOrigem < 0 && size_t(-(LiOrigem + 1)) < FaPendencia.size()
                                 && FaPendencia[size_t(-(LiOrigem + 1))] == 'I';
        // The copy is taken while the row still has a position; ApplyUpdates later gives it to the
        // "D" action.
        if (!LbSoNoCache) {
            std::vector<QByteArray> LaLinha(static_cast<size_t>(FieldCount()));
            for (int LiColuna = 0; LiColuna < FieldCount(); ++LiColuna) {
                const char *LsValor;
                int LiTamanho;
                if (Celula(FiLinha, LiColuna, LsValor, LiTamanho))
                    LaLinha[size_t(LiColuna)] = QByteArray(LsValor, LiTamanho);
            }
            FaExcluidas.push_back(std::move(LaLinha));
        }
    } else {
        QString LsNada;
        Aplica(QLatin1Char('L'), LsNada);
        // The handler runs before the row leaves the list, so an error or a missing handler keeps
        // it there.
        if (!Aplica(QLatin1Char('D'), LsNada))
            throw EkvErroDataSet(QStringLiteral("Não há rotina de exclusão para este registro"));
    }
    MaterializaIndice();
    const int LiLinha = FiLinha;
    FaIndice.erase(FaIndice.begin() + LiLinha);
    Avisa([this, LiLinha] { emit LinhaRemovida(LiLinha); });
    // The same position now holds the row that followed, or is clamped to the new last row.
    Posiciona(LiLinha);
    FbEof = FbBof = RecordCount() == 0;
}

bool TkvOracleDataSet::UpdatesPending() const
{
    if (!FaExcluidas.empty())
        return true;
    // Walks the index and not FaPendencia, because a removed row keeps its mark there but must no
    // longer count.
    for (const qint32 LiOrigem : FaIndice)
        if (LiOrigem < 0 && size_t(-(LiOrigem + 1)) < FaPendencia.size() && FaPendencia[size_t(-(LiOrigem + 1))] != 0)
            return true;
    return false;
}

bool TkvOracleDataSet::AplicaCopia(QChar pAcao, std::vector<QByteArray> &paLinha)
{
    // Turns field reads and writes to paLinha while the handler runs. It is reset on a throw too,
    // otherwise the fields would go on using a copy that is gone.
    FpLinhaAplicando = &paLinha;
    QString LsNovoRowId;
    bool LbAplicado = false;
    try {
        LbAplicado = Aplica(pAcao, LsNovoRowId);
    } catch (...) {
        FpLinhaAplicando = nullptr;
        throw;
    }
    FpLinhaAplicando = nullptr;
    if (LbAplicado && pAcao == QLatin1Char('I') && !LsNovoRowId.isEmpty())
        if (TkvCampo *LpRowId = FindField(QStringLiteral("ROWID")))
            paLinha[size_t(LpRowId->Index())] = LsNovoRowId.toUtf8();
    return LbAplicado;
}

void TkvOracleDataSet::ApplyUpdates()
{
    VerificaAberto();
    if (FeEstado == dsEdit || FeEstado == dsInsert)
        Post();
    FaAplicadas.clear();
    // Copies gather in this local list and reach FaAplicadas at the very end, so a failure halfway
    // leaves no partial set for CommitUpdates.
    std::vector<std::pair<qint32, std::vector<QByteArray>>> LaAplicadas;
    for (const std::vector<QByteArray> &LaExcluida : FaExcluidas) {
        std::vector<QByteArray> LaCopia = LaExcluida;
        if (!AplicaCopia(QLatin1Char('D'), LaCopia))
            throw EkvErroDataSet(QStringLiteral("Não há rotina de exclusão para este registro"));
    }
    for (const qint32 LiOrigem : FaIndice) {
        if (LiOrigem >= 0)
            continue;
        const size_t LiLocal = size_t(-(LiOrigem + 1));
        // Marks can be shorter than the local rows; a row beyond their end, like one marked 0, has
        // nothing waiting.
        const char LcPendencia = LiLocal < FaPendencia.size() ? FaPendencia[LiLocal] : 0;
        if (LcPendencia == 0)
            continue;
        std::vector<QByteArray> LaCopia = FaLinhasLocais[LiLocal];
        if (!AplicaCopia(QLatin1Char(LcPendencia), LaCopia))
            throw EkvErroDataSet(QStringLiteral("Não há rotina de gravação para este registro"));
        LaAplicadas.emplace_back(qint32(LiLocal), std::move(LaCopia));
    }
    FaAplicadas = std::move(LaAplicadas);
}

void TkvOracleDataSet::CommitUpdates()
{
    // Belongs after a successful ApplyUpdates and before further edits: the copies replace the
    // local rows, and then the marks are cleared for the whole list.
    for (auto &[LiLocal, LaLinha] : FaAplicadas)
        FaLinhasLocais[size_t(LiLocal)] = std::move(LaLinha);
    FaAplicadas.clear();
    FaPendencia.assign(FaLinhasLocais.size(), 0);
    FaExcluidas.clear();
    Avisa([this] { emit DadosMudaram(); });
}

void TkvOracleDataSet::LimpaCache()
{
    FaPendencia.clear();
    FaExcluidas.clear();
    FaAplicadas.clear();
    FpLinhaAplicando = nullptr;
}

void TkvOracleDataSet::Avisa(const std::function<void()> &pSinal)
{
    if (FiControlesDesabilitados > 0)
        FbMudouSemControles = true;
    else
        pSinal();
}

void TkvOracleDataSet::DisableControls() { ++FiControlesDesabilitados; }

void TkvOracleDataSet::EnableControls()
{
    // A call without a matching DisableControls does nothing; in nested use the outermost call is
    // the one that notifies.
    if (FiControlesDesabilitados == 0 || --FiControlesDesabilitados > 0)
        return;
    if (FbMudouSemControles) {
        FbMudouSemControles = false;
        emit DadosMudaram();
        emit RegistroAtualMudou(FiLinha);
    }
}

void TkvOracleDataSet::Commit()
{
    if (!FpSessao)
        throw EkvErroDataSet(QStringLiteral("O conjunto de dados não tem sessão"));
    FpSessao->Commit();
}

// The rows in memory are not put back here, so showing the database's values again takes a
// Refresh.
void TkvOracleDataSet::Rollback()
{
    if (!FpSessao)
        throw EkvErroDataSet(QStringLiteral("O conjunto de dados não tem sessão"));
    FpSessao->Rollback();
}

bool TkvOracleDataSet::DSPost(bool pbRefresh, bool pbCommit)
{
    try {
        // Post throws outside edit and insert state, so without this test an unchanged dataset
        // could not go on to the commit.
        if (FeEstado == dsEdit || FeEstado == dsInsert)
            Post();
        if (pbCommit)
            Commit();
        if (pbRefresh)
            Refresh();
    } catch (const std::exception &E) {
        IkvMensagemErro::Mostra(QCoreApplication::applicationName(),
                                QStringLiteral("Houve um problema na gravação dos dados solicitada"),
                                QString::fromUtf8(E.what()), QString());
        return false;
    }
    return true;
}

void TkvOracleDataSet::DSRefresh()
{
    IkvAguarde::Executa(QStringLiteral("Aguarde, obtendo dados."), [this] {
        // With controls disabled, closing and reopening reach the grids as one reload. The catch
        // keeps the count balanced when the query fails.
        DisableControls();
        try {
            const int LiLinha = Active() ? RecNo() : 0;
            Close();
            Open();
            if (LiLinha > 0)
                SetRecNo(LiLinha);
        } catch (...) {
            EnableControls();
            throw;
        }
        EnableControls();
    }, kvamBancoLendo, true);
}

void TkvOracleDataSet::DSSetVariable(const QString &psVariavel, const QVariant &pvConteudo, bool pbAbrir)
{
    // Without pbAbrir an open dataset goes on showing the rows of the old value until it is opened
    // again.
    if (pbAbrir)
        Close();
    SetVariable(psVariavel, pvConteudo);
    if (pbAbrir)
        Open();
}

void TkvOracleDataSet::DsSetVariable(const QList<TkvOracleDataSet *> &paDataSets, const QString &psVariable,
                                     const QVariant &psConteudo, bool pbAbrir)
{
    for (TkvOracleDataSet *LpDataSet : paDataSets)
        LpDataSet->DSSetVariable(psVariable, psConteudo, pbAbrir);
}

void TkvOracleDataSet::DsSetVariable(const QStringList &paVariables, const QVariantList &paConteudo, bool pbAbrir)
{
    // With three names the first two are just stored and the third closes and reopens, so the
    // query runs once with the full set. A name without a matching value gets an invalid QVariant.
    for (int LiI = 0; LiI < paVariables.size(); ++LiI)
        DSSetVariable(paVariables[LiI], paConteudo.value(LiI), pbAbrir && LiI == paVariables.size() - 1);
}

void TkvOracleDataSet::DSClearVariables()
{
    Close();
    FoVariaveis.LimpaValores();
}

void TkvOracleDataSet::MudaVariavel(const QString &psVariavel, const QVariant &pvConteudo)
{
    Close();
    SetVariable(psVariavel, pvConteudo);
    Open();
}

void TkvOracleDataSet::ExportaTXT(const QString &psArquivo, const TkvEventoNotifica &poAndamento)
{
    TkvOracleAux::ExportaDataSetParaTXT(*this, psArquivo, poAndamento);
}

QString TkvOracleDataSet::PreencheCampo(QString &psTexto) const
{
    QString LsResultado;
    for (;;) {
        // Consumes psTexto piece by piece: "No. #NUM# of #" gives "No. " and the field's text,
        // leaving " of #", whose lone "#" is then copied as text.
        const int LiAbre = int(psTexto.indexOf(QLatin1Char('#')));
        if (LiAbre < 0) {
            LsResultado += psTexto;
            break;
        }
        const int LiFecha = int(psTexto.indexOf(QLatin1Char('#'), LiAbre + 1));
        if (LiFecha < 0) {
            // a lone "#" is text, not the start of a name
            LsResultado += psTexto;
            break;
        }
        LsResultado += QStringView(psTexto).left(LiAbre);
        const QString LsNome = psTexto.mid(LiAbre + 1, LiFecha - LiAbre - 1);
        // Runs before the lookup, so an unknown field throws with psTexto already shortened past
        // its placeholder.
        psTexto.remove(0, LiFecha + 1);
        LsResultado += FieldByName(LsNome).AsString();
    }
    return LsResultado;
}
