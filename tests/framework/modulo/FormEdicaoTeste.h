#pragma once

#include "FORMBaseCadastro.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

// The edit form showing now, if any.
inline T_FormCadastro *FormAberto()
{
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (auto *LpForm = qobject_cast<T_FormCadastro *>(LpJanela); LpForm && LpForm->isVisible())
            return LpForm;
    return nullptr;
}

// Runs a record action of the module; once its edit form shows, pNoForm drives it. A form
// left open is cancelled (or returned) so that the action ends.
inline void ComForm(const std::function<void()> &pAcao, const std::function<void(T_FormCadastro &)> &pNoForm)
{
    // Polled: the action may still be preparing the form (under the wait dialog) when the
    // timer first fires.
    bool LbViu = false;
    QTimer LEspera;
    LEspera.setInterval(10);
    QObject::connect(&LEspera, &QTimer::timeout, [&] {
        T_FormCadastro *LpForm = FormAberto();
        if (!LpForm)
            return;
        LEspera.stop();
        LbViu = true;
        const QPointer<T_FormCadastro> LpGuarda(LpForm);
        pNoForm(*LpForm);
        if (LpGuarda && LpGuarda->isVisible())
            LpGuarda->ActionCancelar->trigger();
        if (LpGuarda && LpGuarda->isVisible())
            LpGuarda->ActionRetornar->trigger();
    });
    LEspera.start();
    pAcao();
    LEspera.stop();
    EXPECT_TRUE(LbViu) << "o formulário de edição não apareceu";
}
