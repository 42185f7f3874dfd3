#pragma once

#include <QHash>

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include "kvDialogoArquivo.h"

#include <functional>
#include <memory>

class QFileDialog;
class QIODevice;
class QWidget;
class IFuncRelParametros;
class IkvMotorRelatorio;
class TkovaEmpresa;
class TkvControleAcesso;
class TkvCorretorOrtografico;
class TkvMonitorAcoes;
class TkvOracleDataSet;
class TkvOracleQuery;
class TkvOracleSession;
class TPkgglb;

// The main data module: the session the whole program works on, the global package, the
// access control, the current company, and the shared operations of every screen (the
// connection check, stored reports, documents, messages to users, jobs, lookups, file
// dialogs, the performance monitor and the spelling checker). One per run, in dmPrincipal.
class TdmPrincipal : public QObject {
    Q_OBJECT
public:
    explicit TdmPrincipal(QObject *AOwner = nullptr);
    ~TdmPrincipal() override;

    // Creates the module, stores it in dmPrincipal and keeps the database name.
    static TdmPrincipal *CriaDataModuloPrincipal(const QString &psBanco, QObject *AOwner = nullptr);

    TkvOracleSession *SessaoORCL;
    TPkgglb *oPKGGLB;
    TkvControleAcesso *kvControleAcesso;
    TkvMonitorAcoes *memMonitor;
    TkvCorretorOrtografico *dxSpellChecker1;
    // File dialogs, made when first used.
    TkvDialogoArquivo oAbrirArquivo;
    TkvDialogoArquivo oSalvarArquivos;
    TkvDialogoArquivo oShellBorwser;
    // Prepared dictionary queries of the controllers (bind NOMETABELA, CODDICIONARIO).
    TkvOracleQuery *QDicionario;
    TkvOracleQuery *QDicionarioCampos;
    // The help entries of a system (bind CODSISTEMA) and the tables of its parameter menu
    // (bind IDSISTEMA), as the main window lists them.
    TkvOracleDataSet *QAjuda;
    TkvOracleDataSet *QMenuParam;

    const QString &Banco() const { return FBanco; }

    // Connection
    void SessaoORCLAfterLogOn();
    void VerificaConexao();
    // Checks the connection first; callers compare it with a value they kept to learn that a
    // reconnection happened.
    int ConexaoAtual();
    const QString &SituacaoConexao() const { return FsSituacaoConexao; }
    QString NomeConexao() const;
    bool OraclePortugues() const { return FiOraclePortugues; }

    // Start. "md=" asks for a module, "e=" for a company (the last of each wins); a company
    // not released to the user is refused with a message and not set.
    void VerificaParametros();
    // The company read from vw_glb_empresa (code 0 and empty texts for a code without a row).
    void SetEmpresaSelecionada(int piCodEmpresa);
    TkovaEmpresa *Empresa() const { return FoEmpresa.get(); }
    bool ExecutandoComParametro() const { return FBComParametro; }
    int ModuloPorParametro() const { return FiCodModuloParametro; }
    bool SapImplantado() const { return false; }

    // Stored reports. Without an engine installed they raise.
    void DefineMotorRelatorio(std::unique_ptr<IkvMotorRelatorio> poMotor);
    IkvMotorRelatorio *Relatorio() const { return FoRelatorio.get(); }
    bool BuscaRelatorioKOVA(int iRelatorio, IFuncRelParametros *oFuncPar, const QString &psSQL, const QString &psFiltro);
    void VisualizaRelKOVA(int iRelatorio, IFuncRelParametros *oFuncPar, const QString &psSQL, const QString &psFiltro);
    // A report kept as a file in glb_blob, by its code.
    bool BuscaRelatorioDURN(int iCodBlob, IFuncRelParametros *oFuncPar, const QString &psSQL, const QString &psFiltro);
    void VisualizaRelBD(int iCodBlob, IFuncRelParametros *oFuncPar, const QString &psSQL, const QString &psFiltro);
    void ExportaRelatorioPDFKOVA(int iRelatorio, IFuncRelParametros *oFuncPar, const QString &psSQL,
                                 const QString &psFiltro, const QString &psCaminho, const QString &psAssunto,
                                 const QString &psTitulo);
    void ExportaRelatorioXLSKOVA(int iRelatorio, IFuncRelParametros *oFuncPar, const QString &psSQL,
                                 const QString &psFiltro, const QString &psCaminho, const QString &psTitulo);
    void ImprimeRelatorioArquivo(const QString &sRelatorio, IFuncRelParametros *oFuncPar, const QString &psSQL,
                                 const QString &psFiltro);
    void relatorioEditar(int piCodRelatorio, QWidget *poHospedeiro = nullptr);
    bool relatorioEditorSaveReport(bool pbSalvarComo);
    void relatorioExportar(int piCodRelatorio);
    void RelatorioBeginDoc();
    void RelatorioGetValue(const QString &VarName, QVariant &Value);
    void carregaLogosRelatorios();
    const QImage &imgLogoRelatorio() const { return FimgLogoRelatorioj; }

    // Documents: 65 in the database, 66 in the customer's bucket, 84 a page of the
    // document module (always in the bucket).
    static constexpr int CiLocalBanco = 65;
    static constexpr int CiLocalNuvem = 66;
    static constexpr int CiLocalDocumentos = 84;
    static constexpr qint64 CiLimiteBanco = 1024 * 1024;
    QString documentosNomeBucketCliente() const;
    bool documentosUsaAWS() const;
    int documentosLocalGravacao() const;
    // The new document's code, 0 when it was refused or failed (after telling the user).
    qint64 documentosCarregarArquivo(const QString &psDescricao, const QString &psArquivo,
                                     const QString &psPastaGravacao, qint64 piIDTabela, qint64 piIDPK,
                                     const QVariant &pvDtValidade, const QVariant &pvDtRevisao);
    // The same inside the caller's transaction, which commits or rolls back: a refusal or a
    // failed upload raises EkvErroTitulado with the reason.
    qint64 documentosGravaArquivo(const QString &psDescricao, const QString &psArquivo, const QString &psPastaGravacao,
                                  qint64 piIDTabela, qint64 piIDPK, const QVariant &pvDtValidade, const QVariant &pvDtRevisao);
    // The file written, or empty when nothing was (save dialog cancelled, no such document).
    QString documentoGravaBlob(qint64 piCodDocumento, bool pbSegundoPlano, const QString &psOrigem);
    // The content at its start; nullptr when there is no such document. Owned by the caller.
    std::unique_ptr<QIODevice> documentoStreamBlob(qint64 piCodDocumento, const QString &psOrigem);

    // Shows the PDF of a help entry inside the program.
    void MostraAjuda(int piCodAjuda);

    // Others
    void VerificaMensagem(const QString &psNomeClasse);
    // Schedules the allowed procedure psProcedimento ("pkgxxx.name") with the given argument
    // values, first at pdQuando and then by the interval ("SYSDATE + 1",
    // "TRUNC(SYSDATE + 1) + 4/24"; empty: once); commits. Returns the job number.
    int job_CriaNovo(const QString &psProcedimento, const QStringList &paArgumentos, const QDateTime &pdQuando,
                     const QString &psIntervalo);
    QString dicionarioTituloCampo(int piCodDicionario, const QString &psNomeColuna);
    QString GetNomeCCusto(int piCodCC);
    QString GetNomeConta(int piCodResumido);
    // The open-file dialog, starting in psPasta (the working folder when empty).
    QString BuscaArquivo(const QString &psTitulo, const QString &psExtensaoPrincipal, const QString &psPasta = QString());
    QString SalvarArquivo(const QString &psTitulo, const QString &psExtensaoPrincipal);
    // A folder chosen in the folder browser, starting at psInicial (the working folder when
    // empty); empty for "cancel".
    QString BuscaPasta(const QString &psTitulo, const QString &psInicial);
    void monitorInicia(const QString &psDescricao);
    void monitorTermina();
    void monitor();
    void AtivaVerificacaoOrtogratica();
    void DesativaVerificacaoOrtografica();

    // Tests and scripted runs answer the file dialogs here instead of showing them: the hook
    // gets the prepared dialog and returns the chosen file, empty for "cancel".
    static void DefineRespostaDialogoArquivo(std::function<QString(QFileDialog &)> pfResposta);

private:
    QString ExecutaDialogo(TkvDialogoArquivo &poDialogo);
    void PreparaRelatorio(IFuncRelParametros *oFuncPar, const QString &psSQL, const QString &psFiltro);
    IkvMotorRelatorio &Motor();
    bool CarregaDefinicaoEdicao(int piCodRelatorio);
    QString ConsultaTexto(const QString &psSQL, const QString &psVariavel, const QVariant &pvValor);
    // The dictionary's descriptions of tables and views, by lower-case name, read at logon:
    // how a refused right names what was refused.
    void LeNomesObjetos();
    QString NomeObjeto(const QString &psObjeto) const;

    bool FbCarregado = false;
    int FiCodModuloParametro = 0;
    bool FBComParametro = false;
    bool FiOraclePortugues = false;
    QHash<QString, QString> FNomesObjetos;
    int FiConexaoAtual = 0;
    QString FsSituacaoConexao;
    std::unique_ptr<TkovaEmpresa> FoEmpresa;
    QString FBanco;
    QImage FimgLogoRelatorioj;
    std::unique_ptr<IkvMotorRelatorio> FoRelatorio;
    int FiRelatorioEditado = 0;
};

extern TdmPrincipal *dmPrincipal;
