-- The example register's import: one call per spreadsheet row (the import wizard's generic
-- use), with the alternative column names and explanations the wizard shows.
-- A value with more than two decimals is refused rather than rounded by the column.
CREATE PROCEDURE pkgdemo.exemploimporta(psnome text, pnvalor numeric, pddatacadastro timestamp(0),
                                        piboolativo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF psnome IS NULL THEN
    PERFORM compat.erro_negocio('Informe o nome do exemplo.');
  END IF;
  IF pnvalor IS DISTINCT FROM pg_catalog.round(pnvalor, 2) THEN
    PERFORM compat.erro_negocio('O valor ' || pnvalor::text || ' tem mais de duas casas decimais.');
  END IF;
  IF piboolativo IS NOT NULL AND piboolativo NOT IN (0, 1) THEN
    PERFORM compat.erro_negocio('Ativo deve ser 1 (sim) ou 0 (não).');
  END IF;
  INSERT INTO gxr.demo_exemplo (nome, valor, datacadastro, boolativo)
  VALUES (psnome, pnvalor, coalesce(pddatacadastro, localtimestamp(0)), coalesce(piboolativo, 1));
END $$;
REVOKE ALL ON PROCEDURE pkgdemo.exemploimporta(text, numeric, timestamp, numeric) FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE pkgdemo.exemploimporta(text, numeric, timestamp, numeric) TO gxr_usuario;

INSERT INTO gxr.glb_argumentos (nomepacote, nomefuncao, nomeargumento, nomesalternativos, explicacao) VALUES
  ('PKGDEMO', 'EXEMPLOIMPORTA', 'PSNOME', '#NOME#DESCRICAO#DESCRIÇÃO#', 'Nome do exemplo (obrigatório, até 100 letras)'),
  ('PKGDEMO', 'EXEMPLOIMPORTA', 'PNVALOR', '#VALOR#PRECO#PREÇO#', 'Valor em reais, com até duas casas decimais'),
  ('PKGDEMO', 'EXEMPLOIMPORTA', 'PDDATACADASTRO', '#DATA#CADASTRO#', 'Data do cadastro (dd/mm/aaaa); em branco: hoje'),
  ('PKGDEMO', 'EXEMPLOIMPORTA', 'PIBOOLATIVO', '#ATIVO#', '1 para ativo, 0 para inativo; em branco: ativo');
