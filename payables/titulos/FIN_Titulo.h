#pragma once

#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"
#include "kvCentavos.h"
#include "kvTypes.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;
class TFINTituloGravacao;
class TFSPAG_Titulo_Importa;
class TPkgfin;

// The help keyword of the payable titles' screens.
constexpr int CiAjudaTitulos = 55;

// "Títulos a Pagar": the payable titles of the companies released to the user (vw_fin_titulo)
// with their accounting rows (QValoresCTB), instalments (QVencimento) and the instalments'
// extra values (QOutros). While a title's form is open the four datasets hold what is typed;
// "Gravar" writes them together through TFINTituloGravacao, all or nothing.
class TdmFIN_Titulo : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmFIN_Titulo(QObject *AOwner = nullptr);
    ~TdmFIN_Titulo() override;

    TkvOracleDataSet *QValoresCTB;
    TkvOracleDataSet *QVencimento;
    // Every extra value of the title, each under its instalment's key.
    TkvOracleDataSet *QOutros;
    // The package, on the list's session, for the module's life.
    std::unique_ptr<TPkgfin> oPKG;

    // A title is changed only while its release is pending (42-44).
    bool PermiteEdicao() override;
    TFINTituloGravacao &Gravacao() { return *FpGravacao; }
    // The sum of a money column over the rows that hold a value (and how many they are).
    static TkvCentavos Total(const TkvOracleDataSet *poDados, const char *psCampo, int *piLinhas = nullptr);

    // The list's actions on the focused title (FIN_Titulo_Acoes.cpp): each asks as the list
    // does, calls the package, commits and reads the list again; whether it was done.
    bool Liberar();
    bool CancelarLiberacao();
    bool CancelarBaixa();
    // "Cancelar baixa" of one instalment, from the title's form: asks, calls the package,
    // commits and reads the instalments again; the list follows once the form closes.
    bool CancelarBaixaVencimento(const QVariant &pvCodTituloVencimento);
    bool Renegociar();
    bool ExcluirCancelado();
    // "Importar títulos (sem rateio)": the generic import of pkgfin.tituloImportaSimples.
    void ImportarSimples();
    // "Importar rateio": rows of a spreadsheet into QValoresCTB (modal); the import window,
    // which frees itself when closed (null while no title is being edited).
    TFSPAG_Titulo_Importa *ImportarRateio();
    // The reports' values: viCodTitulo (the focused title) and vsTitulos (the codes of the
    // titles the grid shows, "12,15", when a column filter or the find text narrows it).
    QVariant ValorRelatorio(const QString &psNome) const;

    // The titles of a service order shown inside its host's screen: reused while psFiltro
    // stays the same, rebuilt for another; only titles of pvIDOS are listed, new ones carry it
    // and peNewRecord runs after the new title's defaults.
    using TNovoRegistro = std::function<void(TkvOracleDataSet *)>;
    static TdmFIN_Titulo *CriaSPAs(T_dmGeral *poPrincipal, QWidget *poLocal, QPointer<T_dmGeral> &poOwner,
                                   const QVariant &pvIDOS, bool pbSomenteLeitura, const QString &psFiltro,
                                   TNovoRegistro peNewRecord);
    const QVariant &IDOS() const { return FvIDOS; }

protected:
    void PreencheParametros() override;
    void AdicionaFiltro() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;
    void QPesquisaBeforeOpen() override;

private:
    bool AcaoNoTitulo(const QString &psPergunta, const QString &psDetalhe,
                      const std::function<void(const QVariant &)> &pAcao);
    // Set by CriaSPAs.
    QVariant FvIDOS;
    QString FsFiltroMaster;
    TNovoRegistro FeNewRecord;
    std::unique_ptr<TFINTituloGravacao> FpGravacao;
    // New instalments take local keys below 0, which their extra values refer to.
    int FiProximaChaveLocal = -1;
    // Something was committed from the title's form: the list is read again after it.
    bool FbReleLista = false;
};
