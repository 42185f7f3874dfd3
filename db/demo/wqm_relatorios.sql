-- WQM's report sub-menus, one per kind of screen (quality/WQMRelatorios.h). The measurement
-- screen's (792) shows each kind of entry: an active report, an inactive one (left out of the
-- menu) and a heading-only sub-menu (kept, as the last entry, with nothing under it).
INSERT INTO gxr.glb_relatorio (codrelatorio, boolativo, descrrelatorio, dtrevisao, relatorio) VALUES
  (20, 1, 'Indicadores do painel', '2026-12-01', convert_to($def$<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="Indicadores do painel">
  <pagina papel="A4" orientacao="paisagem" margemEsquerda="12" margemSuperior="10" margemDireita="12" margemInferior="10"/>
  <dados nome="Indicadores" trocaSQL="1" trocaFiltro="1">
    <sql>SELECT i.codindicador, i.nomeindicador, i.v_nomeprocesso, i.v_nomeperspectiva, i.v_orientacao,
       i.v_medicao, i.numrealizacaoano, i.v_qtdeabrang, i.v_ativo, e.nome AS v_empresa
  FROM vw_wqm_bsc_indicador i
  JOIN vw_glb_empresa e ON e.codempresa = i.codempresa
 WHERE i.codempresa = CAST(:PEMPRESA AS numeric)
 ORDER BY i.v_nomeprocesso, i.nomeindicador</sql>
    <parametro nome="PEMPRESA" tipo="inteiro" expressao="Empresa"/>
  </dados>
  <banda tipo="titulo" altura="16">
    <objeto tipo="imagem" fonteImagem="logo" x="0" y="0" largura="34" altura="13"/>
    <objeto tipo="texto" x="40" y="0" largura="233" altura="8" tamanho="15" negrito="1">Indicadores do painel</objeto>
    <objeto tipo="texto" x="40" y="8" largura="233" altura="5" tamanho="9" italico="1">Empresa [Empresa] - [Indicadores.V_EMPRESA]</objeto>
    <objeto tipo="linha" x="0" y="14.5" largura="273" altura="0" espessura="0.4"/>
  </banda>
  <banda tipo="cabecalhoPagina" altura="8">
    <objeto tipo="texto" x="0" y="1" largura="14" altura="6" negrito="1" fundo="#dde6f0">Cód.</objeto>
    <objeto tipo="texto" x="14" y="1" largura="96" altura="6" negrito="1" fundo="#dde6f0">Indicador</objeto>
    <objeto tipo="texto" x="110" y="1" largura="55" altura="6" negrito="1" fundo="#dde6f0">Perspectiva</objeto>
    <objeto tipo="texto" x="165" y="1" largura="50" altura="6" negrito="1" fundo="#dde6f0">Orientação</objeto>
    <objeto tipo="texto" x="215" y="1" largura="28" altura="6" negrito="1" alinhamento="direita" fundo="#dde6f0">Medições/ano</objeto>
    <objeto tipo="texto" x="243" y="1" largura="30" altura="6" negrito="1" alinhamento="direita" fundo="#dde6f0">Abrangências</objeto>
  </banda>
  <banda tipo="cabecalhoGrupo" altura="9" condicao="Indicadores.V_NOMEPROCESSO">
    <objeto tipo="texto" x="0" y="2" largura="273" altura="6" tamanho="10" negrito="1" cor="#1f4e79">Processo: [Indicadores.V_NOMEPROCESSO]</objeto>
  </banda>
  <banda tipo="detalhe" altura="6" dados="Indicadores">
    <objeto tipo="campo" dados="Indicadores" campo="CODINDICADOR" x="0" y="0" largura="14" altura="6"/>
    <objeto tipo="campo" dados="Indicadores" campo="NOMEINDICADOR" x="14" y="0" largura="96" altura="6" quebra="1"/>
    <objeto tipo="campo" dados="Indicadores" campo="V_NOMEPERSPECTIVA" x="110" y="0" largura="55" altura="6"/>
    <objeto tipo="campo" dados="Indicadores" campo="V_ORIENTACAO" x="165" y="0" largura="50" altura="6"/>
    <objeto tipo="campo" dados="Indicadores" campo="NUMREALIZACAOANO" x="215" y="0" largura="28" altura="6" alinhamento="direita"/>
    <objeto tipo="campo" dados="Indicadores" campo="V_QTDEABRANG" x="243" y="0" largura="30" altura="6" alinhamento="direita"/>
  </banda>
  <banda tipo="rodapeGrupo" altura="8">
    <objeto tipo="texto" x="120" y="1" largura="153" altura="6" italico="1" alinhamento="direita">[COUNT()] indicador(es) no processo</objeto>
  </banda>
  <banda tipo="sumario" altura="10">
    <objeto tipo="linha" x="0" y="2" largura="273" altura="0" espessura="0.4"/>
    <objeto tipo="texto" x="120" y="3" largura="153" altura="6" negrito="1" alinhamento="direita">Total: [COUNT()] indicadores</objeto>
  </banda>
  <banda tipo="rodapePagina" altura="8">
    <objeto tipo="texto" x="0" y="2" largura="150" altura="5" tamanho="8">WQM - Gestão da Qualidade - emitido em [FormatDateTime('dd/mm/yyyy hh:nn', NOW)]</objeto>
    <objeto tipo="texto" x="213" y="2" largura="60" altura="5" tamanho="8" alinhamento="direita">Página [PAGE] / [TOTALPAGES]</objeto>
  </banda>
</relatorio>$def$, 'UTF8')),
  (21, 0, 'Medições do ano anterior (desativado)', '2025-12-01', convert_to($def$<?xml version="1.0" encoding="UTF-8"?>
<relatorio nome="Medições do ano anterior">
  <pagina papel="A4" orientacao="retrato"/>
  <banda tipo="titulo" altura="12"><objeto tipo="texto" x="0" y="0" largura="190" altura="9" tamanho="14" negrito="1">Medições do ano anterior</objeto></banda>
</relatorio>$def$, 'UTF8'));

INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, codrelatorio, codsistema) VALUES
  (790, NULL, 10, 59, 'Relatórios do painel',           NULL, 13),
  (791, NULL, 11, 59, 'Relatórios dos indicadores',     NULL, 13),
  (792, NULL, 12, 59, 'Relatórios da medição',          NULL, 13),
  (793, NULL, 13, 59, 'Relatórios do histórico',        NULL, 13),
  (794, 792,  1, 56, 'Indicadores do painel',           20,   13),
  (795, 792,  2, 56, 'Medições do ano anterior',        21,   13),
  (796, 792,  3, 80, 'Gráficos',                        NULL, 13),
  (797, 791,  1, 56, 'Indicadores do painel',           20,   13);
