-- The demo's technical visits: the menu entry "Visita técnica" (1180), held by the administrator
-- and the group OPERAÇÕES (joão), maria none; two requests of the demo project in the first
-- company, one scheduled and one carried out, each with its survey's staff and equipment.
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (1180, 2, 20, 55, 'Visita técnica', 'TdmPRSP_VisitaTecnica', NULL, 25, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1180, 1), (1180, 11);

INSERT INTO gxr.dvcl_solicitacao (codsolicitacao, dhagendamento, codempresa, constipo, solicitante, solicitado,
                                  codprojeto, vlmatconsumo, vlmataplicacao, observacoes, conssituacao)
  OVERRIDING SYSTEM VALUE VALUES
  (1, '2027-02-10 09:30', 1, 40, 'JOÃO FINANCEIRO', 'CARLOS (ENGENHARIA)', 1, 1200, 3500,
   'Levantar a portaria e o controle de acesso das duas torres.', 60),
  (2, '2027-01-20 14:00', 1, 41, 'ADMINISTRADOR', 'MARTA (MANUTENÇÃO)', 1, 800, 0,
   'Visita feita com o síndico; falta fechar o quadro de manutenção.', 61);
SELECT setval(pg_get_serial_sequence('gxr.dvcl_solicitacao', 'codsolicitacao'), 100);

INSERT INTO gxr.dvcl_solicitacaoqdr (codsolicitacao, item, quantidade, funcao, escala, consepibasico, consepinr10,
    consepcnr10, consfernr10, consespnr10, consmednr10, consrefrige, conseletric, consinstrum, consmecanic,
    conssoldasr, consencanad, conscivil, adicionais, salario, vlrefeicao, vltransporte, vlcestabasica, vlassmedica) VALUES
  (1, 1, 4, 'PORTEIRO', '12X36 DIURNO', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'NOTURNO 20%', 2150, 660, 290, 180, 220),
  (1, 2, 2, 'CONTROLADOR DE ACESSO', '5X2 COMERCIAL', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'NENHUM', 2300, 660, 290, 180, 220),
  (2, 1, 1, 'ELETRICISTA DE MANUTENÇÃO', '5X2 COMERCIAL', 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 'PERICULOSIDADE 30%', 3400, 660, 290, 180, 220),
  (2, 2, 1, 'AUXILIAR DE MANUTENÇÃO', '5X2 COMERCIAL', 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 'NENHUM', 1950, 660, 290, 180, 220);
INSERT INTO gxr.dvcl_solicitacaoeqp (codsolicitacao, item, constipo, quantidade, descricao, valor) VALUES
  (1, 1, 54, 2, 'RÁDIO COMUNICADOR HT', 650),
  (1, 2, 53, 1, 'DETECTOR DE METAIS PORTÁTIL', 480),
  (2, 1, 52, 1, 'MALETA DE FERRAMENTAS ISOLADAS NR10', 1350);

-- The module's report (its search form's "Relatórios"): the survey of the focused request
-- (PCODSOLICITACAO), its staff table with the flags set and its equipment.
INSERT INTO gxr.glb_relatorio (codrelatorio, boolativo, descrrelatorio, dtrevisao, relatorio) VALUES
  (1180, 1, 'Levantamento técnico da visita', '2026-12-18', convert_to($def$<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="Levantamento técnico da visita">
  <pagina papel="A4" orientacao="retrato" margemEsquerda="12" margemSuperior="10" margemDireita="12" margemInferior="10"/>
  <dados nome="Visita">
    <sql>SELECT s.codsolicitacao, s.projeto, s.v_prospeccao, s.v_empresa, s.v_tipo, s.v_situacao, s.dhagendamento,
       s.solicitante, s.solicitado, s.vlmatconsumo, s.vlmataplicacao, s.observacoes
  FROM vw_dvcl_solicitacao s
 WHERE s.codsolicitacao = CAST(:PCODSOLICITACAO AS numeric)</sql>
    <parametro nome="PCODSOLICITACAO" tipo="inteiro" expressao="PCODSOLICITACAO"/>
  </dados>
  <dados nome="Quadro" mestre="Visita" camposMestre="CODSOLICITACAO">
    <sql>SELECT q.item, q.funcao, q.escala, q.quantidade, q.salario, q.adicionais,
       coalesce(q.vlrefeicao, 0) + coalesce(q.vltransporte, 0) + coalesce(q.vlcestabasica, 0)
         + coalesce(q.vlassmedica, 0) AS beneficios,
       concat_ws(', ', CASE WHEN q.consepibasico = 1 THEN 'EPI básico' END, CASE WHEN q.consepinr10 = 1 THEN 'EPI NR10' END,
                 CASE WHEN q.consepcnr10 = 1 THEN 'EPC NR10' END, CASE WHEN q.consfernr10 = 1 THEN 'ferramenta NR10' END,
                 CASE WHEN q.consespnr10 = 1 THEN 'eqp. específico NR10' END, CASE WHEN q.consmednr10 = 1 THEN 'medição NR10' END,
                 CASE WHEN q.consrefrige = 1 THEN 'refrigeração' END, CASE WHEN q.conseletric = 1 THEN 'elétrica' END,
                 CASE WHEN q.consinstrum = 1 THEN 'instrumentação' END, CASE WHEN q.consmecanic = 1 THEN 'mecânica' END,
                 CASE WHEN q.conssoldasr = 1 THEN 'solda' END, CASE WHEN q.consencanad = 1 THEN 'encanador' END,
                 CASE WHEN q.conscivil = 1 THEN 'civil' END) AS exigencias
  FROM vw_dvcl_solicitacaoqdr q
 WHERE q.codsolicitacao = CAST(:CODSOLICITACAO AS numeric)
 ORDER BY q.item</sql>
  </dados>
  <dados nome="Equipamentos" mestre="Visita" camposMestre="CODSOLICITACAO">
    <sql>SELECT e.item, e.v_tipo, e.descricao, e.quantidade, e.valor
  FROM vw_dvcl_solicitacaoeqp e
 WHERE e.codsolicitacao = CAST(:CODSOLICITACAO AS numeric)
 ORDER BY e.item</sql>
  </dados>
  <banda tipo="titulo" altura="14">
    <objeto tipo="imagem" fonteImagem="logo" x="0" y="0" largura="36" altura="12"/>
    <objeto tipo="texto" x="40" y="1" largura="146" altura="9" tamanho="15" negrito="1">Levantamento técnico da visita</objeto>
    <objeto tipo="linha" x="0" y="13" largura="186" altura="0" espessura="0.4"/>
  </banda>
  <banda tipo="detalhe" altura="51" dados="Visita">
    <objeto tipo="texto" x="0" y="1" largura="186" altura="7" tamanho="11" negrito="1" cor="#1f4e79">Visita [Visita.CODSOLICITACAO] - [Visita.V_PROSPECCAO]</objeto>
    <objeto tipo="texto" x="0" y="9" largura="93" altura="5">Projeto: [Visita.PROJETO]</objeto>
    <objeto tipo="texto" x="93" y="9" largura="93" altura="5">Empresa a prestar o serviço: [Visita.V_EMPRESA]</objeto>
    <objeto tipo="texto" x="0" y="14" largura="93" altura="5">Tipo da proposta: [Visita.V_TIPO]</objeto>
    <objeto tipo="texto" x="93" y="14" largura="93" altura="5">Agendado para: [FormatDateTime('dd/mm/yyyy hh:nn', Visita.DHAGENDAMENTO)] ([Visita.V_SITUACAO])</objeto>
    <objeto tipo="texto" x="0" y="19" largura="93" altura="5">Solicitante: [Visita.SOLICITANTE]</objeto>
    <objeto tipo="texto" x="93" y="19" largura="93" altura="5">Solicitado: [Visita.SOLICITADO]</objeto>
    <objeto tipo="texto" x="0" y="24" largura="93" altura="5">Material de consumo: [FormatFloat('#.##0,00', Visita.VLMATCONSUMO)]</objeto>
    <objeto tipo="texto" x="93" y="24" largura="93" altura="5">Material de aplicação: [FormatFloat('#.##0,00', Visita.VLMATAPLICACAO)]</objeto>
    <objeto tipo="texto" x="0" y="29" largura="186" altura="5">Observações: [Visita.OBSERVACOES]</objeto>
    <objeto tipo="texto" x="0" y="38" largura="186" altura="6" negrito="1">Quadro (Q) e equipamentos (E)</objeto>
    <objeto tipo="texto" x="0" y="45" largura="10" altura="5" negrito="1" fundo="#dde6f0">Item</objeto>
    <objeto tipo="texto" x="10" y="45" largura="72" altura="5" negrito="1" fundo="#dde6f0">Função / equipamento</objeto>
    <objeto tipo="texto" x="82" y="45" largura="38" altura="5" negrito="1" fundo="#dde6f0">Escala / tipo</objeto>
    <objeto tipo="texto" x="120" y="45" largura="14" altura="5" negrito="1" alinhamento="direita" fundo="#dde6f0">Qtde.</objeto>
    <objeto tipo="texto" x="134" y="45" largura="28" altura="5" negrito="1" alinhamento="direita" fundo="#dde6f0">Salário / valor</objeto>
    <objeto tipo="texto" x="162" y="45" largura="24" altura="5" negrito="1" alinhamento="direita" fundo="#dde6f0">Benefícios</objeto>
  </banda>
  <banda tipo="detalhe" altura="10" dados="Quadro">
    <objeto tipo="texto" x="0" y="0" largura="10" altura="5">Q-[Quadro.ITEM]</objeto>
    <objeto tipo="campo" dados="Quadro" campo="FUNCAO" x="10" y="0" largura="72" altura="5"/>
    <objeto tipo="campo" dados="Quadro" campo="ESCALA" x="82" y="0" largura="38" altura="5"/>
    <objeto tipo="campo" dados="Quadro" campo="QUANTIDADE" x="120" y="0" largura="14" altura="5" alinhamento="direita"/>
    <objeto tipo="campo" dados="Quadro" campo="SALARIO" x="134" y="0" largura="28" altura="5" formato="#.##0,00" alinhamento="direita"/>
    <objeto tipo="campo" dados="Quadro" campo="BENEFICIOS" x="162" y="0" largura="24" altura="5" formato="#.##0,00" alinhamento="direita"/>
    <objeto tipo="texto" x="10" y="5" largura="176" altura="5" tamanho="8" italico="1">Adicionais: [Quadro.ADICIONAIS]. Exige: [Quadro.EXIGENCIAS]</objeto>
  </banda>
  <banda tipo="detalhe" altura="6" dados="Equipamentos">
    <objeto tipo="texto" x="0" y="0" largura="10" altura="5">E-[Equipamentos.ITEM]</objeto>
    <objeto tipo="campo" dados="Equipamentos" campo="DESCRICAO" x="10" y="0" largura="72" altura="5"/>
    <objeto tipo="campo" dados="Equipamentos" campo="V_TIPO" x="82" y="0" largura="38" altura="5"/>
    <objeto tipo="campo" dados="Equipamentos" campo="QUANTIDADE" x="120" y="0" largura="14" altura="5" alinhamento="direita"/>
    <objeto tipo="campo" dados="Equipamentos" campo="VALOR" x="134" y="0" largura="28" altura="5" formato="#.##0,00" alinhamento="direita"/>
  </banda>
  <banda tipo="rodapePagina" altura="8">
    <objeto tipo="texto" x="0" y="2" largura="100" altura="5" tamanho="8">Emitido em [FormatDateTime('dd/mm/yyyy hh:nn', NOW)]</objeto>
    <objeto tipo="texto" x="126" y="2" largura="60" altura="5" tamanho="8" alinhamento="direita">Página [PAGE] / [TOTALPAGES]</objeto>
  </banda>
</relatorio>$def$, 'UTF8'));
INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando, codrelatorio,
                          idimageminterna, boolpoderepetir, boolacessorestrito, booliniciagrupo) VALUES
  (1181, 1180, 1, 59, 'Relatórios', NULL, NULL, 37, 0, 0, 0),
  (1182, 1181, 1, 56, 'Levantamento técnico da visita', NULL, 1180, 37, 0, 0, 0);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1181, 1), (1182, 1), (1181, 11), (1182, 11);
