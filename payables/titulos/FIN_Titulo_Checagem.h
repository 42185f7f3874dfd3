#pragma once
// An edit control of the title's screens with a check of the screen's own beside its
// validator's (a slip's line against the due date and the value): the validation summary
// shows its message beside the field's caption and marks the field.
#include <QString>

#include <functional>

template <class TBase>
class TFINComChecagem : public TBase {
public:
    using TBase::TBase;

    // Empty when the value passes.
    void DefineChecagem(std::function<QString()> pfChecagem) { FfChecagem = std::move(pfChecagem); }

    bool Valido() const override
    {
        FsErro.clear();
        if (!TBase::Valido())
            return false;
        if (FfChecagem)
            FsErro = FfChecagem();
        return FsErro.isEmpty();
    }
    QString MensagemErro() const override { return FsErro.isEmpty() ? TBase::MensagemErro() : FsErro; }

private:
    std::function<QString()> FfChecagem;
    mutable QString FsErro;
};
