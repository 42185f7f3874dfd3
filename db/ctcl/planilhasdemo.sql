-- The contract sheets' demo report, on the sheets' report button (action 163): the selected
-- sheet with its versions and the focused reference's invoice. The screen's variables only
-- choose and bind: the invoice's code (the number of vsCondicao) is bound, and vsTabelaNF picks
-- one of two fixed views, the issued invoice or its simulation.
INSERT INTO gxr.glb_relatorio (codrelatorio, boolativo, descrrelatorio, dtrevisao, relatorio) VALUES
  (1120, 1, 'Planilha de contrato', '2026-12-18', convert_to($def$<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="Planilha de contrato">
  <pagina papel="A4" orientacao="retrato" margemEsquerda="12" margemSuperior="10" margemDireita="12" margemInferior="10"/>
  <dados nome="Planilha">
    <sql>SELECT p.codproposta, p.nomeplanilha, p.v_situacao, p.nomeservico, p.cidadeservico, p.versaoatual, p.v_valorcontrato
  FROM vw_ctcl_planilha p WHERE p.codproposta = CAST(:PPROPOSTA AS numeric)</sql>
    <parametro nome="PPROPOSTA" tipo="inteiro" expressao="piCodProposta"/>
  </dados>
  <dados nome="Versoes">
    <sql>SELECT v.codversao, v.motivo, v.v_valorcontrato, v.dhinclusao
  FROM vw_ctcl_versoes v WHERE v.codproposta = CAST(:PPROPOSTA AS numeric) ORDER BY v.consatual DESC, v.codversao DESC</sql>
    <parametro nome="PPROPOSTA" tipo="inteiro" expressao="piCodProposta"/>
  </dados>
  <dados nome="Nota">
    <sql>SELECT 'Nota emitida' AS tipo, n.codnota::text AS codnota, n.dtref, n.notafiscal AS numero,
       (SELECT sum(i.valorbruto) FROM vw_sfct_notaitem i WHERE i.codnota = n.codnota) AS valor
  FROM vw_sfct_nota n WHERE n.codnota = CAST(:PNOTA AS numeric) AND CAST(:PTABELA AS text) = 'vw_sfct_nota'
UNION ALL
SELECT 'Nota simulada', s.codnota::text, s.dtref, NULL, s.valortotal
  FROM vw_ctcl_simulanota s WHERE s.codnota = CAST(:PNOTA AS numeric) AND CAST(:PTABELA AS text) = 'vw_ctcl_simulanota'</sql>
    <parametro nome="PNOTA" tipo="inteiro" expressao="COPY(vsCondicao, 15, 20)"/>
    <parametro nome="PTABELA" tipo="texto" expressao="vsTabelaNF"/>
  </dados>
  <banda tipo="titulo" altura="30" dados="Planilha">
    <objeto tipo="texto" x="0" y="0" largura="186" altura="9" tamanho="15" negrito="1">Planilha [Planilha.CODPROPOSTA] - [Planilha.NOMEPLANILHA]</objeto>
    <objeto tipo="texto" x="0" y="10" largura="186" altura="6">[Planilha.NOMESERVICO] - [Planilha.CIDADESERVICO] - [Planilha.V_SITUACAO], versão [Planilha.VERSAOATUAL]</objeto>
    <objeto tipo="texto" x="0" y="17" largura="186" altura="6" negrito="1">Valor mensal: [FormatFloat('#.##0,00', Planilha.V_VALORCONTRATO)]</objeto>
    <objeto tipo="linha" x="0" y="26" largura="186" altura="0" espessura="0.4"/>
  </banda>
  <banda tipo="detalhe" altura="6" dados="Versoes">
    <objeto tipo="texto" x="0" y="0" largura="30" altura="6">Versão [Versoes.CODVERSAO]</objeto>
    <objeto tipo="campo" dados="Versoes" campo="MOTIVO" x="30" y="0" largura="100" altura="6"/>
    <objeto tipo="campo" dados="Versoes" campo="V_VALORCONTRATO" x="146" y="0" largura="40" altura="6" formato="#.##0,00" alinhamento="direita"/>
  </banda>
  <banda tipo="detalhe" altura="8" dados="Nota">
    <objeto tipo="texto" x="0" y="2" largura="186" altura="6" negrito="1">[Nota.TIPO] [Nota.CODNOTA] de [FormatDateTime('mm/yyyy', Nota.DTREF)]: [FormatFloat('#.##0,00', Nota.VALOR)]</objeto>
  </banda>
</relatorio>$def$, 'UTF8'));

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, codrelatorio) VALUES
  (1120, 163, 1, 56, 'Planilha de contrato', 1120);
INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (1120, 1);
