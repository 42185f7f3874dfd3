#pragma once

#include "kvCampo.h"
#include "kvPgConexao.h"
#include "kvServicosDados.h"
#include "kvVariaveis.h"

#include <QChar>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TkvOracleSession;
class TkvOracleDataSet;

enum TkvEstadoDataSet { dsInactive, dsBrowse, dsEdit, dsInsert };

// A column of rows that the program made itself (TkvOracleDataSet::AbreLocal).
struct TkvColunaLocal {
    QString sNome;
    TkvTipoCampo eTipo = ftString;
};

// The apply-record event: Action is "I" insert, "U" update, "D" delete, "L" lock, "C" check
// or "R" refresh. A handler that writes the row itself sets Applied; for "I" it may hand
// back the new row's rowid in NewRowId.
using TkvEventoApplyRecord =
    std::function<void(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)>;

// The rows of a query held in memory, with fields, navigation and editing. The rows stay in
// the result's own buffer as the server sent them; edited and inserted rows live beside it,
// and a cell is converted only when it is read. Writes go through the apply-record event
// (the modules' package calls); the dataset never writes a table itself.
class TkvOracleDataSet : public QObject {
    Q_OBJECT
public:
    explicit TkvOracleDataSet(QObject *AOwner = nullptr);
    ~TkvOracleDataSet() override;

    TkvOracleSession *Session() const { return FpSessao; }
    void SetSession(TkvOracleSession *pSessao) { FpSessao = pSessao; }
    const QString &SQL() const { return FsSQL; }
    void SetSQL(const QString &psSQL);

    // Table whose rows the dataset shows, its key, and what the grids offer for it.
    const QString &TabelaBase() const { return FsTabelaBase; }
    void SetTabelaBase(const QString &psTabela) { FsTabelaBase = psTabela; }
    const QString &CampoChave() const { return FsCampoChave; }
    void SetCampoChave(const QString &psCampo) { FsCampoChave = psCampo; }
    bool MostraLog() const { return FbMostraLog; }
    void SetMostraLog(bool pbMostra) { FbMostraLog = pbMostra; }
    bool MostraDoc() const { return FbMostraDoc; }
    void SetMostraDoc(bool pbMostra) { FbMostraDoc = pbMostra; }
    bool MostraFup() const { return FbMostraFup; }
    void SetMostraFup(bool pbMostra) { FbMostraFup = pbMostra; }

    void SetOnApplyRecord(TkvEventoApplyRecord pEvento) { FoOnApplyRecord = std::move(pEvento); }
    // Fills the defaults of a row that Insert or Append has just made.
    void SetOnNewRecord(std::function<void(TkvOracleDataSet *Sender)> pEvento) { FoOnNewRecord = std::move(pEvento); }

    // Variables
    TkvVariaveis &Variables() { return FoVariaveis; }
    void DeclareVariable(const QString &psNome, TkvTipoVariavel peTipo = TkvTipoVariavel::Bind)
    {
        FoVariaveis.Declara(psNome, peTipo);
    }
    void SetVariable(const QString &psNome, const QVariant &pvValor) { FoVariaveis.Define(psNome, pvValor); }
    QVariant GetVariable(const QString &psNome) const { return FoVariaveis.Valor(psNome); }

    // Opening and closing; Open throws EkvErroBanco and leaves the dataset closed.
    void Open();
    void Close();
    // Opens on rows the program made instead of a query's: each cell in the server's text
    // format for its column's kind (kvConversao::ParaColuna), a null QByteArray for NULL.
    // Navigation, edits and grids work as on a query's rows; Refresh keeps them.
    void AbreLocal(const QList<TkvColunaLocal> &paColunas, std::vector<std::vector<QByteArray>> paLinhas);
    bool Active() const { return FeEstado != dsInactive; }
    void SetActive(bool pbAtivo) { pbAtivo ? Open() : Close(); }
    // Runs the query again and returns to the same row number.
    void Refresh();
    TkvEstadoDataSet State() const { return FeEstado; }

    // Fields of the open dataset
    int FieldCount() const { return int(FaCampos.size()); }
    TkvCampo &Field(int piIndice) const;
    // Throws EkvErroDataSet when there is no such field; FindField gives nullptr instead.
    TkvCampo &FieldByName(const QString &psNome) const;
    TkvCampo *FindField(const QString &psNome) const;
    QStringList FieldNames() const;

    // A text template in which "#FIELD#" stands for that field of the current row;
    // RecordCardPreenchido fills it (empty while closed; an unknown field throws
    // EkvErroDataSet).
    const QString &RecordCard() const { return FsRecordCard; }
    void SetRecordCard(const QString &psModelo) { FsRecordCard = psModelo; }
    QString RecordCardPreenchido() const;

    // Navigation; leaving a row in edit or insert state posts it first.
    int RecordCount() const;
    // 1-based; 0 when the dataset is empty.
    int RecNo() const { return FiLinha + 1; }
    void SetRecNo(int piLinha);
    bool IsEmpty() const { return RecordCount() == 0; }
    bool Eof() const { return FbEof; }
    bool Bof() const { return FbBof; }
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int piDistancia);

    // Editing
    void Edit();
    // A new row before the current one (Insert) or after the last (Append).
    void Insert();
    void Append();
    // Hands the row to the apply-record event; on failure the dataset keeps its state and
    // the values typed, and the error reaches the caller.
    void Post();
    void Cancel();
    void Delete();

    // Cached updates: Post and Delete keep the change in memory, and nothing reaches the
    // apply-record event until ApplyUpdates. It hands every pending row to the event (deleted
    // rows first, then changed and inserted rows in list order) on a copy of the row; the
    // first failure raises and leaves the cache as it was, so the caller can roll back and
    // the user correct the rows. CommitUpdates, after the caller's commit, takes the applied
    // copies (new rowids, returned keys) into the rows and forgets the pending changes.
    bool CachedUpdates() const { return FbCachedUpdates; }
    void SetCachedUpdates(bool pbCache) { FbCachedUpdates = pbCache; }
    bool UpdatesPending() const;
    void ApplyUpdates();
    void CommitUpdates();

    // Controls bound to the dataset stop following it while disabled (calls nest).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FiControlesDesabilitados > 0; }

    // Value of a cell of any row without moving the current row (for grids).
    QVariant ValorCelula(int piLinha, int piColuna) const;
    QString TextoCelula(int piLinha, int piColuna) const;

    // Operations of the screens
    void Commit();
    void Rollback();
    // Posts, commits, refreshes; shows an error instead of raising and returns false.
    bool DSPost(bool pbRefresh = false, bool pbCommit = true);
    // Reopens under the wait dialog, back on the same row number.
    void DSRefresh();
    void DSSetVariable(const QString &psVariavel, const QVariant &pvConteudo, bool pbAbrir = true);
    static void DsSetVariable(const QList<TkvOracleDataSet *> &paDataSets, const QString &psVariable,
                              const QVariant &psConteudo, bool pbAbrir = true);
    // Sets the pairs, closing and reopening the dataset at most once (after the last).
    void DsSetVariable(const QStringList &paVariables, const QVariantList &paConteudo, bool pbAbrir = true);
    void DSClearVariables();
    void MudaVariavel(const QString &psVariavel, const QVariant &pvConteudo);
    void ExportaTXT(const QString &psArquivo, const TkvEventoNotifica &poAndamento);
    // "#FIELD#" placeholders filled with the current row; psTexto is left with the text
    // after the last placeholder.
    QString PreencheCampo(QString &psTexto) const;

signals:
    void Aberto();
    void Fechado();
    void EstadoMudou(TkvEstadoDataSet peEstado);
    // Everything may have changed: grids read it again.
    void DadosMudaram();
    void LinhaMudou(int piLinha);
    void LinhaInserida(int piLinha);
    void LinhaRemovida(int piLinha);
    void RegistroAtualMudou(int piLinha);

private:
    friend class TkvCampo;
    bool CelulaAtual(int piColuna, const char *&psValor, int &piTamanho) const;
    void DefineCelulaAtual(int piColuna, QByteArray psValor);
    bool Celula(int piLinha, int piColuna, const char *&psValor, int &piTamanho) const;
    void VerificaAberto() const;
    void VerificaNavegacao();
    void MaterializaIndice();
    void MudaEstado(TkvEstadoDataSet peEstado);
    bool Aplica(QChar pAcao, QString &psNovoRowId);
    // Runs the event on a copy of a row; false when no handler took the action.
    bool AplicaCopia(QChar pAcao, std::vector<QByteArray> &paLinha);
    void LimpaCache();
    void Posiciona(int piLinha);
    void Avisa(const std::function<void()> &pSinal);

    TkvOracleSession *FpSessao = nullptr;
    QString FsRecordCard;
    QString FsSQL;
    TkvVariaveis FoVariaveis;
    QString FsTabelaBase;
    QString FsCampoChave;
    bool FbMostraLog = false;
    bool FbMostraDoc = false;
    bool FbMostraFup = false;
    TkvEventoApplyRecord FoOnApplyRecord;
    std::function<void(TkvOracleDataSet *)> FoOnNewRecord;

    TkvPgResultado FoResultado;
    std::vector<std::unique_ptr<TkvCampo>> FaCampos;
    // Row order, made only once a row is edited, inserted or deleted (until then the
    // result's rows as they came): an entry >= 0 is a row of the result, an entry < 0 is row
    // -(entry+1) of FaLinhasLocais (posted edits and inserts).
    bool FbIndiceProprio = false;
    std::vector<qint32> FaIndice;
    std::vector<std::vector<QByteArray>> FaLinhasLocais;
    std::vector<QByteArray> FaBuffer;    // the row under edit or insert; null = NULL
    // Cached updates: per local row 0, 'I' or 'U'; deleted stored rows; what the last
    // ApplyUpdates made of each local row; the row an apply works on (its fields read it).
    bool FbCachedUpdates = false;
    std::vector<char> FaPendencia;
    std::vector<std::vector<QByteArray>> FaExcluidas;
    std::vector<std::pair<qint32, std::vector<QByteArray>>> FaAplicadas;
    std::vector<QByteArray> *FpLinhaAplicando = nullptr;
    int FiLinha = -1;
    bool FbEof = true;
    bool FbBof = true;
    TkvEstadoDataSet FeEstado = dsInactive;
    bool FbLocal = false;    // rows of AbreLocal
    int FiControlesDesabilitados = 0;
    bool FbMudouSemControles = false;
};
