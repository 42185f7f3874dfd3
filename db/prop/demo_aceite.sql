-- The condominium's CNPJ, as digits, on its cost centre PORTARIA of company 1: the cost centre
-- an approval of its proposals may use (loaded after the demo cost centres).
UPDATE gxr.cct_ccusto SET documentocliente = '44555666000181' WHERE codccusto = 1;
