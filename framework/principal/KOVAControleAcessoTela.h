#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// Who is let through by level instead of by menu code.
enum TkvControleAcessoNivel { hoKOVA, hoTI, hoTodos };
// What is switched when access is denied.
enum TkvControleAcessoOperacao { hoEnabled, hoVisible };

template <typename T>
class TkvConjuntoAcesso {
public:
    TkvConjuntoAcesso() = default;
    TkvConjuntoAcesso(std::initializer_list<T> paItens)
    {
        for (T LItem : paItens)
            FiBits |= 1u << LItem;
    }
    bool Contem(T pItem) const { return FiBits & (1u << pItem); }
    bool operator==(const TkvConjuntoAcesso &pOutro) const { return FiBits == pOutro.FiBits; }

private:
    unsigned FiBits = 0;
};
using TkvControleAcessoNiveis = TkvConjuntoAcesso<TkvControleAcessoNivel>;
using TkvControleAcessoOperacoes = TkvConjuntoAcesso<TkvControleAcessoOperacao>;

class TkvControleAcessoTela;

// A form's chance to overrule the decision of one access component: the component, the
// guarded object, the decision (which it may change) and what is switched.
using TkvControleAcessoOperacaoEvent =
    std::function<void(TkvControleAcessoTela *Sender, QObject *poComponente, bool &pbLiberado,
                       const TkvControleAcessoOperacoes &poOperacoes)>;

// The options of one access component.
class TkvControleAcessoTelaOptions {
public:
    explicit TkvControleAcessoTelaOptions(TkvControleAcessoTela *poOwner) : FoOwner(poOwner) {}
    TkvControleAcessoTela *Owner() const { return FoOwner; }
    int IDMenu() const { return FiIDMenu; }
    void SetIDMenu(int piIDMenu);
    const TkvControleAcessoOperacoes &Operations() const { return FoOperations; }
    void SetOperations(const TkvControleAcessoOperacoes &poOperacoes);
    const TkvControleAcessoNiveis &Niveis() const { return FoNiveis; }
    void SetNiveis(const TkvControleAcessoNiveis &poNiveis);
    // Copies IDMenu and Operations; Niveis stays.
    void Assign(const TkvControleAcessoTelaOptions &poOrigem);

private:
    TkvControleAcessoTela *FoOwner;
    int FiIDMenu = -1;
    TkvControleAcessoOperacoes FoOperations{hoEnabled, hoVisible};
    TkvControleAcessoNiveis FoNiveis;
};

// Placed on a form next to the action, control or tab page it guards: enables or shows it
// when the user holds its menu code or the administrator level it names. Components without
// a guarded object are only asked for Status by their form's code.
class TkvControleAcessoTela : public QObject {
    Q_OBJECT
public:
    explicit TkvControleAcessoTela(QObject *AOwner = nullptr);
    ~TkvControleAcessoTela() override;

    QObject *Component() const { return FComponent; }
    // Raises when given itself or another access component.
    void SetComponent(QObject *poComponente);
    TkvControleAcessoTelaOptions &AccessControl() { return FAccessControl; }
    void SetAccessControl(const TkvControleAcessoTelaOptions &poOpcoes);
    void SetOnOperation(TkvControleAcessoOperacaoEvent pEvento) { FOnOperation = std::move(pEvento); }

    // Whether the user may use the guarded thing.
    bool Status();
    // Applies the decision to the guarded object: "enabled", "visible", and for a tab page
    // its tab's visibility.
    void MudaStatus();
    // The form has set up its components: apply the decision.
    void Loaded() { MudaStatus(); }

    // Every access component alive (all open forms).
    static void MudaStatusTodos();

private:
    QPointer<QObject> FComponent;
    TkvControleAcessoTelaOptions FAccessControl;
    TkvControleAcessoOperacaoEvent FOnOperation;
};
