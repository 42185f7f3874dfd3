#pragma once

#include "FORMBaseCadastro.h"

class QAbstractItemDelegate;
class QLabel;
class QPushButton;
class QTabWidget;
class TdmCTCL_Postos;
class TkvGridDBBandedTableView;
class TkvGridDBTableView;

// The posts editor of a cost centre: its posts in place ("Postos de trabalho implantados",
// inactive ones left out), their postings ("Escalas implantadas", active ones) and the month's
// simulation of each posting's days, and the contracted staffing (PAC). A posting row is red
// when its employee's function is not the post's, bold when it belongs to the focused post.
class TFCTCL_Postos_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFCTCL_Postos_Cadastro(QObject *poDono);

    QLabel *lbCCusto;
    TkvGridDBTableView *grPostos;
    QPushButton *btnIncluirPosto;
    QPushButton *btnAlterarPosto;
    QPushButton *btnExcluirPosto;
    QTabWidget *pcEscala;
    TkvGridDBTableView *grEscalas;
    TkvGridDBBandedTableView *grSimulacaoFixa;    // band "Funcionário", fixed on the left
    TkvGridDBBandedTableView *grSimulacao;        // the month's band, days "01" … "31"
    QPushButton *btnIncluirEscala;
    QPushButton *btnAlterarEscala;
    QPushButton *btnExcluirEscala;
    TkvGridDBTableView *grPAC;
    QPushButton *btnRemoverFuncionario;
    QPushButton *btnCriarPostosPac;

    // The caption of the simulation's month band ("abr/2025").
    QString TituloMes() const;
    // Enabling of the post and posting buttons, by the focused rows.
    void AtualizaBotoes();

protected:
    bool PodeGravar() override { return false; }
    void PreparaCampos() override;

private:
    void PostoMudou();
    void MontaColunas();
    TdmCTCL_Postos *FpModulo;
    QAbstractItemDelegate *FpDelegadoDia;
    bool FbPodeRemover = false;
};
