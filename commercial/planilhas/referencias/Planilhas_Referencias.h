#pragma once

#include "kvReferenciasRegras.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>

class IkvControladorPesquisa;
class QAction;
class QMenu;
class TPkgctcl;
class TkvGridDBTableView;
class TkvOracleDataSet;
class TkvOracleSession;

// "Histórico de Faturamento": the billing references of the sheet selected in the contract
// sheets' list, newest first, with their context menu; when the list's summary row "Resumo
// Geral" is selected, the references of every sheet of the contract with a current version.
// It owns its lists and the dialogs that edit a month (its extra values, kept in a cache and
// written with the month, and its revenue split, written row by row), copies a split from one
// month to another, releases, blocks, skips, reactivates and interrupts billing through
// PKGCTCL, and opens a billed month's invoice. The server checks every write; a refusal is
// shown and the month stays as it was.
class TFCTCL_Planilhas_Referencias : public QWidget {
    Q_OBJECT
public:
    explicit TFCTCL_Planilhas_Referencias(QWidget *pPai = nullptr);
    ~TFCTCL_Planilhas_Referencias() override;

    // The session of the lists and writers, and the controller the dialogs report to (the
    // sheets' module; may be none). psTitulo: the screen's caption, for the questions.
    void DefineSessao(TkvOracleSession *poSessao, IkvControladorPesquisa *poControlador = nullptr,
                      const QString &psTitulo = QString());
    TkvOracleSession *Sessao() const { return FpSessao; }
    IkvControladorPesquisa *Controlador() const { return FpControlador; }
    QString Titulo() const { return FsTitulo; }
    // Whether the screen allows editing (its module's rule).
    void SetPermiteEdicao(bool pbPermite);
    bool PermiteEdicao() const { return FbPermiteEdicao; }
    // The focused row of the sheets' list: its contract and sheet (kvReferenciasRegras::
    // CiResumoGeral for the summary row; 0 or less for none). Reads the lists again.
    void DefinePlanilha(int piCodContrato, qint64 piCodProposta);
    qint64 CodProposta() const { return FiCodProposta; }
    bool Resumo() const { return FiCodProposta == kvReferenciasRegras::CiResumoGeral; }
    // Reads the references again, keeping the focused month.
    void Atualiza();
    void Fecha();

    // The month whose split was copied (invalid: none); it survives changes of sheet.
    QDate DtPeriodoCopia() const { return FdDtPeriodoCopia; }
    void SetDtPeriodoCopia(const QDate &pdPeriodo);

    // The operations of the references (each on the focused month unless said otherwise).
    void EditaReferencia();
    void InsereAcDc();
    void EditaAcDc();
    void ExcluiAcDc();
    // The split rows: include (0), change (1), delete (2).
    void rateioAcao(int piAcao);
    void CopiaRateio();
    void ColaRateio();
    void FaturamentoLibera();
    void FaturamentoBloqueia();
    void NaoFaturar();
    void ReativaFaturamento();
    // On the selected sheet.
    void Interromper();
    void DetalharNF();

    // The focused month as the enabling rules read it, and the sheet's latest month.
    kvReferenciasRegras::TLinha LinhaAtual() const;
    QDate UltimaReferencia() const;
    // The invoice "Detalhar NF" opens: of the contract-wide row on the summary, else of the
    // focused month; 0 for none.
    int CodNotaAtual() const;
    void AtualizaAcoes();

    TkvGridDBTableView *grReferencias;
    TkvOracleDataSet *QReferencias;
    TkvOracleDataSet *QReferenciasContrato;
    TkvOracleDataSet *QRefOutros;
    TkvOracleDataSet *QRefRateio;
    QMenu *pmReferencias;
    QAction *acLiberar;
    QAction *acBloquear;
    QAction *acNaoFaturar;
    QAction *acInterromper;
    QAction *acAlterar;
    QAction *acDetalharNF;
    QAction *acReativar;
    QAction *acCopiarRateio;
    QAction *acColarRateio;

signals:
    // A sheet's situation may have changed (reactivation, interruption): its list must be read
    // again.
    void PlanilhasMudaram();

private:
    // The grid's list: the contract-wide one on the summary row.
    TkvOracleDataSet *ListaAtual() const;
    // Runs a server call and commits; an error is rolled back and shown. Whether it went through.
    bool Executa(const std::function<void()> &pAcao);
    void GravaReferencia(TkvOracleDataSet *Sender, QChar Action, bool &Applied);
    void AbreDetalhes();
    void FechaDetalhes();
    void DefineColunas();

    TkvOracleSession *FpSessao = nullptr;
    IkvControladorPesquisa *FpControlador = nullptr;
    std::unique_ptr<TPkgctcl> FpPKG;
    QString FsTitulo;
    bool FbPermiteEdicao = true;
    int FiCodContrato = 0;
    qint64 FiCodProposta = 0;
    QDate FdDtPeriodoCopia;
    // "Referência:" as the month was read, so that only a changed text is sent.
    QString FsPeriodoLido;
};
