#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TFkvMensagem;

// One message as the user would have seen it.
struct TkvMensagemRegistrada {
    QString sTituloJanela;
    QString sTexto;        // heading and body as plain text
    QStringList slBotoes;  // visible buttons, from the first (rightmost) on
    bool bImagem = false;
    bool bCopiar = false;  // "Copiar" and "Enviar email" offered
    int iResposta = 0;
};

// Scripted answers for the message dialog: while an object lives, no message window opens.
// Each message is recorded and takes the next answer given to Responde(), in order. With no
// answer left, a message with one button is answered with it; a question gets Cancel and is
// counted in PerguntasSemResposta().
class TkvRoteiroMensagens {
public:
    TkvRoteiroMensagens();
    ~TkvRoteiroMensagens();
    TkvRoteiroMensagens(const TkvRoteiroMensagens &) = delete;
    TkvRoteiroMensagens &operator=(const TkvRoteiroMensagens &) = delete;

    // pInspetor sees the prepared dialog before it is answered (to press its actions, say).
    TkvRoteiroMensagens &Responde(int piResultado, const QString &psComentario = QString(),
                                  std::function<void(TFkvMensagem &)> pInspetor = {});

    const QList<TkvMensagemRegistrada> &Mensagens() const { return FaMensagens; }
    const TkvMensagemRegistrada &Ultima() const { return FaMensagens.constLast(); }
    int PerguntasSemResposta() const { return FiSemResposta; }

    static TkvRoteiroMensagens *Ativo();

private:
    friend class TFkvMensagem;
    struct TResposta {
        int iResultado;
        QString sComentario;
        std::function<void(TFkvMensagem &)> fInspetor;
    };
    QList<TResposta> FaRespostas;
    QList<TkvMensagemRegistrada> FaMensagens;
    int FiSemResposta = 0;
    TkvRoteiroMensagens *FoAnterior;
};
