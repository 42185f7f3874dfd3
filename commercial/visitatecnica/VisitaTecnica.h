#pragma once

#include "KOVADMTela.h"
#include "kvDetalhesCache.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class TPkgdvcl;
class TkvOracleDataSet;

// "Visita técnica": the site surveys the sales team asks for before pricing a project. A
// request is saved in one transaction: CADSOLICITACAO, its key written back, then the staff
// rows and the equipment edited in the form's caches, each under that key with its item
// number written back; a refusal rolls all back and both lists keep their pending rows. The
// situation actions move the focused request: scheduled (60) → carried out (61) → finished
// (62, its report closed), or cancelled (63); "Reiniciar" schedules any other again.
class TdmPRSP_VisitaTecnica : public T_dmGeral {
    Q_OBJECT
public:
    enum TSituacao { sitAgendada = 60, sitRealizada = 61, sitFinalizada = 62, sitCancelada = 63 };
    enum class TAcaoSituacao { Cancelar, Realizar, Finalizar, Reiniciar };
    struct TDescricaoAcao {
        TAcaoSituacao eAcao;
        const char *sNome;
        const char *sTitulo;
        const char *sDica;
        const char *sPergunta;
        void (TPkgdvcl::*pChamada)(const QVariant &);
    };
    // The four actions, in their order on the screen.
    static const QList<TDescricaoAcao> &Acoes();
    // Whether the action applies to a request in situation pvSituacao (null: no request).
    static bool Habilitada(TAcaoSituacao peAcao, const QVariant &pvSituacao);

    // The thirteen flags of a staff row (constants of group 0, 1 yes and 0 no), in the
    // writer's order: the field, its text's field, the grid's title and the dialog's caption;
    // the first six are protective equipment, the rest the individual tools of a trade.
    struct TFlagQuadro {
        const char *sCampo;
        const char *sTexto;
        const char *sTitulo;
        const char *sRotulo;
    };
    static const QList<TFlagQuadro> &FlagsQuadro();
    static constexpr int CiFlagsEPI = 6;

    Q_INVOKABLE explicit TdmPRSP_VisitaTecnica(QObject *AOwner = nullptr);
    ~TdmPRSP_VisitaTecnica() override;

    // The module its forms reach: the one whose parameters were filled last.
    static TdmPRSP_VisitaTecnica *Atual();

    std::unique_ptr<TPkgdvcl> oPKG;
    // The staff table and the equipment of the request being edited (cached updates).
    TkvOracleDataSet *QQuadro;
    TkvOracleDataSet *QEquipamento;

    // The detail dialogs on the focused row: 0 include, 1 change, 2 delete.
    void QuadroAcao(int piAcao);
    void EquipamentoAcao(int piAcao);
    // After the commit: the lists take their written rows.
    void ConfirmaDetalhes() { FDetalhes.Confirma(); }

    // The focused request's situation and code (null with none focused).
    QVariant SituacaoFocada() const;
    QVariant CodigoFocado() const;
    // Asks the action's question and, on yes, moves the focused request on the server.
    void Executa(TAcaoSituacao peAcao);

protected:
    void PreencheParametros() override;
    void ExecutaAtualizacao() override;
    void ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao) override;

private:
    TkvDetalhesCache FDetalhes{QStringLiteral("CODSOLICITACAO")};
    static QPointer<TdmPRSP_VisitaTecnica> FoAtual;
};
