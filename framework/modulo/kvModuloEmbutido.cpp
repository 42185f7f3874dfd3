/*
 * Docks the screen of one module inside a widget of another and takes it out again. Embute
 * discards a module that holds a different key, creates one when the host's reference is empty,
 * and loads and places its view while the keys differ. Libera detaches the view before deleting
 * the module. The host's QPointer is the shared state, and Qt empties it when the module dies
 * along with poLocal.
 */
#include "kvModuloEmbutido.h"

#include "FORMPrimario.h"
#include "kvOracleDataSet.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace {

void Encaixa(T__FormPrimario *poForm, QWidget *poLocal)
{
    if (!poForm || !poLocal)
        return;
    QLayout *LpLayout = poLocal->layout();
    if (!LpLayout) {
        LpLayout = new QVBoxLayout(poLocal);
        LpLayout->setContentsMargins(0, 0, 0, 0);
    }
    // A form already in place is not added to the layout a second time.
    if (poForm->parentWidget() != poLocal) {
        poForm->setParent(poLocal, Qt::Widget);
        LpLayout->addWidget(poForm);
    }
    poForm->show();
}

}  // namespace

void TkvModuloEmbutido::Libera(QPointer<T_dmGeral> &poOwner)
{
    T_dmGeral *LpModulo = poOwner.data();
    // Emptied before the deletion, so code run by the destructor already finds the host without a
    // module.
    poOwner.clear();
    if (!LpModulo)
        return;
    if (T__FormPrimario *LpForm = LpModulo->FormPesq()) {
        LpForm->hide();
        if (QWidget *LpLocal = LpForm->parentWidget(); LpLocal && LpLocal->layout())
            LpLocal->layout()->removeWidget(LpForm);
        LpForm->setParent(nullptr);
    }
    delete LpModulo;
}

T_dmGeral *TkvModuloEmbutido::Embute(const QString &psClasse, T_dmGeral *poPrincipal, QWidget *poLocal,
                                     const QVariant &pvChave, bool pbSomenteLeitura, QPointer<T_dmGeral> &poOwner,
                                     const TChave &pChave)
{
    if (poOwner && pChave.fLe(*poOwner) != pvChave)
        Libera(poOwner);
    if (!poOwner) {
        T_DMBase *LpNovo = T_DMBase::Executar(psClasse, true, QString(), QString());
        auto *LpModulo = qobject_cast<T_dmGeral *>(LpNovo);
        if (!LpModulo) {
            delete LpNovo;
            return nullptr;
        }
        // LpModulo is also the context object of the connection below, so freeing the module
        // earlier disconnects the lambda and it cannot delete twice.
        poOwner = LpModulo;
        // The host's screen closing takes the docked module along.
        if (poLocal)
            QObject::connect(poLocal, &QObject::destroyed, LpModulo, [LpModulo] { delete LpModulo; });
    }
    T_dmGeral *LpModulo = poOwner.data();
    if (pChave.fLe(*LpModulo) != pvChave) {
        LpModulo->FoPrincipal = poPrincipal;
        LpModulo->QPesquisa->Close();
        pChave.fDefine(*LpModulo, pvChave);
        LpModulo->SetBloqueiaEdicao(pbSomenteLeitura);
        LpModulo->Apresenta();
        Encaixa(LpModulo->FormPesq(), poLocal);
        LpModulo->FinalizaApresentacao(true);
        // Loads here only when the presentation steps left the query closed.
        if (!LpModulo->QPesquisa->Active())
            LpModulo->Atualizar(false);
    }
    LpModulo->SetBloqueiaEdicao(pbSomenteLeitura);
    return LpModulo;
}
