-- The codes whose size/colour rows "PULISCE TGL/CLR" clears: variants left behind by an article
-- that no longer exists, and variants of an article that no longer has a size table when none
-- of them holds any stock (a quantity left in a warehouse is kept until it is moved out).
CREATE VIEW TROVA_ARTICOLO AS
SELECT DISTINCT t.Codice AS Codice
FROM TabTag t
LEFT JOIN anag a ON a.Codice = t.Codice
WHERE t.Codice IS NOT NULL
  AND (a.Codice IS NULL
       OR (COALESCE(TRIM(a.TabTag), '') = ''
           AND NOT EXISTS (SELECT 1 FROM TabTag s
                           WHERE s.Codice = t.Codice
                             AND (COALESCE(s.MG000, 0) <> 0 OR COALESCE(s.MG001, 0) <> 0 OR COALESCE(s.MG002, 0) <> 0
                                  OR COALESCE(s.MG003, 0) <> 0 OR COALESCE(s.MG004, 0) <> 0 OR COALESCE(s.MG005, 0) <> 0
                                  OR COALESCE(s.MG006, 0) <> 0 OR COALESCE(s.MG007, 0) <> 0 OR COALESCE(s.MG008, 0) <> 0
                                  OR COALESCE(s.MG009, 0) <> 0))));
