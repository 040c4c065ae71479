<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AlertChecks</name>
    <message>
        <source>The store did not answer</source>
        <translation>Der Shop hat nicht geantwortet</translation>
    </message>
    <message>
        <source>The store answered with HTTP status %1</source>
        <translation>Der Shop hat mit HTTP-Status %1 geantwortet</translation>
    </message>
    <message>
        <source>The store did not answer in time</source>
        <translation>Der Shop hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The store&apos;s web service reported an error</source>
        <translation>Der Webdienst des Shops hat einen Fehler gemeldet</translation>
    </message>
    <message>
        <source>The store&apos;s reply could not be read</source>
        <translation>Die Antwort des Shops konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 for %2</source>
        <translation>%1 für %2</translation>
    </message>
    <message>
        <source>Last check failed (%1): %2</source>
        <translation>Letzte Prüfung fehlgeschlagen (%1): %2</translation>
    </message>
    <message>
        <source>Last good check: </source>
        <translation>Letzte erfolgreiche Prüfung: </translation>
    </message>
    <message>
        <source>No good check yet.</source>
        <translation>Noch keine erfolgreiche Prüfung.</translation>
    </message>
    <message>
        <source>
Last check ended </source>
        <translation>
Letzte Prüfung beendet: </translation>
    </message>
    <message>
        <source>
Every alert was checked.</source>
        <translation>
Alle Alarme wurden geprüft.</translation>
    </message>
    <message>
        <source>
1 alert failed.</source>
        <translation>
1 Alarm ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>
%1 alerts failed.</source>
        <translation>
%1 Alarme sind fehlgeschlagen.</translation>
    </message>
    <message>
        <source>1 alert could not be checked</source>
        <translation>1 Alarm konnte nicht geprüft werden</translation>
    </message>
    <message>
        <source>%1 alerts could not be checked</source>
        <translation>%1 Alarme konnten nicht geprüft werden</translation>
    </message>
</context>
<context>
    <name>AlertWorkspace</name>
    <message>
        <source>The store account cannot be used as it is: </source>
        <translation>Das Shop-Konto kann so nicht verwendet werden: </translation>
    </message>
    <message>
        <source>Loading keyword list</source>
        <translation>Suchbegriffe werden geladen</translation>
    </message>
    <message>
        <source>Saving results</source>
        <translation>Ergebnisse werden gespeichert</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Saving current alerts</source>
        <translation>Aktuelle Alarme werden gespeichert</translation>
    </message>
    <message>
        <source>Loading current alerts</source>
        <translation>Aktuelle Alarme werden geladen</translation>
    </message>
    <message>
        <source>The found products in &quot;%1&quot; could not be read. The file has been kept as &quot;%2&quot;; Quobex starts with no found products.</source>
        <translation>Die gefundenen Produkte in „%1“ konnten nicht gelesen werden. Die Datei wurde als „%2“ aufbewahrt; Quobex startet ohne gefundene Produkte.</translation>
    </message>
    <message>
        <source>Cannot start checking the alerts: the system did not start another thread. The next check tries again.</source>
        <translation>Die Prüfung der Alarme kann nicht beginnen: Das System hat keinen weiteren Thread gestartet. Die nächste Prüfung versucht es erneut.</translation>
    </message>
    <message>
        <source>Saving Results...</source>
        <translation>Ergebnisse werden gespeichert …</translation>
    </message>
</context>
<context>
    <name>Country</name>
    <message>
        <source>United States</source>
        <translation>Vereinigte Staaten</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Kanada</translation>
    </message>
    <message>
        <source>U.K.</source>
        <translation>Großbritannien</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Vereinigtes Königreich</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Deutschland</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>Japan</translation>
    </message>
    <message>
        <source>U.S.A.</source>
        <translation>USA</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>Quobex exports (*.json);;All files (*)</source>
        <translation>Quobex-Exporte (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Exported %1 alerts and %2 price watches, with the settings, to &quot;%3&quot;.</source>
        <translation>%1 Alarme und %2 Preisbeobachtungen wurden mit den Einstellungen nach „%3“ exportiert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Imported %1 alerts (%2 were here already) and %3 price watches (%4 were here already)%5.</source>
        <translation>%1 Alarme (%2 waren schon vorhanden) und %3 Preisbeobachtungen (%4 waren schon vorhanden) wurden importiert%5.</translation>
    </message>
    <message>
        <source>; the settings are the export&apos;s</source>
        <translation>; die Einstellungen stammen aus dem Export</translation>
    </message>
    <message>
        <source> The new alerts are checked at the next check.</source>
        <translation> Die neuen Alarme werden bei der nächsten Prüfung geprüft.</translation>
    </message>
</context>
<context>
    <name>DetailsPage</name>
    <message>
        <source>by </source>
        <translation>von </translation>
    </message>
    <message>
        <source>List Price: </source>
        <translation>Listenpreis: </translation>
    </message>
    <message>
        <source>Price: </source>
        <translation>Preis: </translation>
    </message>
    <message>
        <source>You Save: </source>
        <translation>Sie sparen: </translation>
    </message>
    <message>
        <source>Average Customers Review:</source>
        <translation>Durchschnittliche Kundenbewertung:</translation>
    </message>
    <message>
        <source>Product Detais: </source>
        <translation>Produktdetails: </translation>
    </message>
</context>
<context>
    <name>FetchStatus</name>
    <message>
        <source>Fetching results for %1 (%2, %3)</source>
        <translation>Ergebnisse für %1 werden abgerufen (%2, %3)</translation>
    </message>
    <message>
        <source>Fetching results for %1 (%2)</source>
        <translation>Ergebnisse für %1 werden abgerufen (%2)</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Bereit.</translation>
    </message>
</context>
<context>
    <name>ItemType</name>
    <message>
        <source>Apparel</source>
        <translation>Bekleidung</translation>
    </message>
    <message>
        <source>Baby</source>
        <translation>Baby</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>Alle Kategorien</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>Bücher</translation>
    </message>
    <message>
        <source>Classical</source>
        <translation>Klassik</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>DigitalMusic</source>
        <translation>Digitale Musik</translation>
    </message>
    <message>
        <source>Electronics</source>
        <translation>Elektronik</translation>
    </message>
    <message>
        <source>GourmetFood</source>
        <translation>Feinkost</translation>
    </message>
    <message>
        <source>HealthPersonalCare</source>
        <translation>Drogerie &amp; Körperpflege</translation>
    </message>
    <message>
        <source>Jewelry</source>
        <translation>Schmuck</translation>
    </message>
    <message>
        <source>Kitchen</source>
        <translation>Küche</translation>
    </message>
    <message>
        <source>Magazines</source>
        <translation>Zeitschriften</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>MusicTracks</source>
        <translation>Musiktitel</translation>
    </message>
    <message>
        <source>MusicalInstruments</source>
        <translation>Musikinstrumente</translation>
    </message>
    <message>
        <source>OfficeProducts</source>
        <translation>Bürobedarf</translation>
    </message>
    <message>
        <source>OutdoorLiving</source>
        <translation>Garten &amp; Freizeit</translation>
    </message>
    <message>
        <source>PCHardware</source>
        <translation>PC-Hardware</translation>
    </message>
    <message>
        <source>PetSupplies</source>
        <translation>Haustierbedarf</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Restaurants</source>
        <translation>Restaurants</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>SportingGoods</source>
        <translation>Sport &amp; Freizeit</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeug</translation>
    </message>
    <message>
        <source>Toys</source>
        <translation>Spielzeug</translation>
    </message>
    <message>
        <source>VHS</source>
        <translation>VHS</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>VideoGames</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>Handys</translation>
    </message>
    <message>
        <source>WirelessAccessories</source>
        <translation>Handyzubehör</translation>
    </message>
</context>
<context>
    <name>PriceSection</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 am %2</translation>
    </message>
    <message>
        <source>%1 since %2</source>
        <translation>%1 seit %2</translation>
    </message>
    <message>
        <source>Price History</source>
        <translation>Preisverlauf</translation>
    </message>
    <message>
        <source>Price history</source>
        <translation>Preisverlauf</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Niedrigster</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Höchster</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
</context>
<context>
    <name>TreeDisplay</name>
    <message>
        <source> - %1 new, %2 unread</source>
        <translation> – %1 neu, %2 ungelesen</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>A new version of Quobex is available. Do you want to download and install it now?</source>
        <translation>Eine neue Version von Quobex ist verfügbar. Möchten Sie sie jetzt herunterladen und installieren?</translation>
    </message>
    <message>
        <source>Quobex could not start the updater: </source>
        <translation>Quobex konnte das Aktualisierungsprogramm nicht starten: </translation>
    </message>
</context>
<context>
    <name>platform::ui::WebView</name>
    <message>
        <source>The page is nested too deeply to be shown</source>
        <translation>Die Seite ist zu tief verschachtelt, um angezeigt zu werden</translation>
    </message>
    <message>
        <source>The page could not be read</source>
        <translation>Die Seite konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The page %1 could not be loaded: %2</source>
        <translation>Die Seite %1 konnte nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>quobex::AlertFilterFields</name>
    <message>
        <source>any</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <source>Highest &amp;price:</source>
        <translation>Höchster &amp;Preis:</translation>
    </message>
    <message>
        <source>Least &amp;saving (%):</source>
        <translation>Mindest&amp;ersparnis (%):</translation>
    </message>
    <message>
        <source>Least &amp;rating (stars):</source>
        <translation>Mindest&amp;bewertung (Sterne):</translation>
    </message>
</context>
<context>
    <name>quobex::LatestAlertsGrid</name>
    <message>
        <source>No alerts yet.</source>
        <translation>Noch keine Alarme.</translation>
    </message>
</context>
<context>
    <name>quobex::ProductDetails</name>
    <message>
        <source>No web browser could be started. Open this address in one yourself (Ctrl+C copies this message):
</source>
        <translation>Es konnte kein Webbrowser gestartet werden. Öffnen Sie diese Adresse selbst in einem Browser (Strg+C kopiert diese Meldung):
</translation>
    </message>
</context>
<context>
    <name>quobex::Program</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmAddAlert</name>
    <message>
        <source>Add Alert</source>
        <translation>Alarm hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Keyword(s):</source>
        <translation>&amp;Suchbegriff(e):</translation>
    </message>
    <message>
        <source>&amp;Item Type:</source>
        <translation>Artikel&amp;typ:</translation>
    </message>
    <message>
        <source>&amp;Localization:</source>
        <translation>&amp;Land:</translation>
    </message>
    <message>
        <source>Error creating config folder: </source>
        <translation>Fehler beim Anlegen des Konfigurationsordners: </translation>
    </message>
    <message>
        <source>These characters cannot be kept in an alert: %1. Please leave them out.</source>
        <translation>Diese Zeichen können in einem Alarm nicht gespeichert werden: %1. Bitte lassen Sie sie weg.</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmAlertFilters</name>
    <message>
        <source>Alert Filters</source>
        <translation>Alarmfilter</translation>
    </message>
    <message>
        <source>Announce a product of &quot;%1&quot; (%2, %3) only when its offer is good enough:</source>
        <translation>Ein Produkt zu „%1“ (%2, %3) nur melden, wenn das Angebot gut genug ist:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmMainForm</name>
    <message>
        <source>Error creating config folder: </source>
        <translation>Fehler beim Anlegen des Konfigurationsordners: </translation>
    </message>
    <message>
        <source>Quobex %1 - Current Alerts</source>
        <translation>Quobex %1 – Aktuelle Alarme</translation>
    </message>
    <message>
        <source>Quobex Alert</source>
        <translation>Quobex-Alarm</translation>
    </message>
    <message>
        <source>No alert selected for delete.</source>
        <translation>Kein Alarm zum Löschen ausgewählt.</translation>
    </message>
    <message>
        <source>Please select an alert, not a category.</source>
        <translation>Bitte wählen Sie einen Alarm aus, keine Kategorie.</translation>
    </message>
    <message>
        <source>Please select a keyword alert.</source>
        <translation>Bitte wählen Sie einen Suchbegriff-Alarm aus.</translation>
    </message>
    <message>
        <source>Please select a product.</source>
        <translation>Bitte wählen Sie ein Produkt aus.</translation>
    </message>
    <message>
        <source>Current Alerts</source>
        <translation>Aktuelle Alarme</translation>
    </message>
    <message>
        <source>&amp;Add Alert</source>
        <translation>&amp;Alarm hinzufügen</translation>
    </message>
    <message>
        <source>Right click to add an alert</source>
        <translation>Rechtsklick, um einen Alarm hinzuzufügen</translation>
    </message>
    <message>
        <source>&amp;Tell A Friend</source>
        <translation>&amp;Weiterempfehlen</translation>
    </message>
    <message>
        <source>&amp;Contact Quobex Software</source>
        <translation>&amp;Kontakt zu Quobex Software</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>&amp;More Info</source>
        <translation>&amp;Mehr Infos</translation>
    </message>
    <message>
        <source>&amp;Watch Price...</source>
        <translation>&amp;Preis beobachten …</translation>
    </message>
    <message>
        <source>Latest alerts</source>
        <translation>Neueste Alarme</translation>
    </message>
    <message>
        <source>Current alerts</source>
        <translation>Aktuelle Alarme</translation>
    </message>
    <message>
        <source>Product details</source>
        <translation>Produktdetails</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>A warning mark in the tree shows which alerts, and why.</source>
        <translation>Ein Warnzeichen in der Baumansicht zeigt, welche Alarme betroffen sind und warum.</translation>
    </message>
    <message>
        <source>&amp;Quobex</source>
        <translation>&amp;Quobex</translation>
    </message>
    <message>
        <source>&amp;Show Current Alerts</source>
        <translation>Aktuelle Alarme &amp;anzeigen</translation>
    </message>
    <message>
        <source>Check &amp;Alerts Now</source>
        <translation>Alarme &amp;jetzt prüfen</translation>
    </message>
    <message>
        <source>Check For &amp;Updates</source>
        <translation>Nach &amp;Updates suchen</translation>
    </message>
    <message>
        <source>&amp;Notification Settings</source>
        <translation>&amp;Benachrichtigungseinstellungen</translation>
    </message>
    <message>
        <source>Store A&amp;ccount…</source>
        <translation>Shop-&amp;Konto …</translation>
    </message>
    <message>
        <source>Exp&amp;ort…</source>
        <translation>E&amp;xportieren …</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Importieren …</translation>
    </message>
    <message>
        <source>Send Usage &amp;Ping</source>
        <translation>Nutzungs&amp;ping senden</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Delete A&amp;lert</source>
        <translation>Alarm &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Delete Entry</source>
        <translation>&amp;Eintrag löschen</translation>
    </message>
    <message>
        <source>Alert &amp;Filters...</source>
        <translation>Alarm&amp;filter …</translation>
    </message>
    <message>
        <source>&amp;Stop Watching</source>
        <translation>Beobachtung &amp;beenden</translation>
    </message>
    <message>
        <source>More Info</source>
        <translation>Mehr Infos</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmSettings</name>
    <message>
        <source>Notification Settings</source>
        <translation>Benachrichtigungseinstellungen</translation>
    </message>
    <message>
        <source>Play &amp;sound when new alerts are available</source>
        <translation>&amp;Ton abspielen, wenn neue Alarme vorliegen</translation>
    </message>
    <message>
        <source>Show &amp;baloon when new alerts are available</source>
        <translation>Sprech&amp;blase anzeigen, wenn neue Alarme vorliegen</translation>
    </message>
    <message>
        <source>Show alerts &amp;window when new alerts are available</source>
        <translation>Alarm&amp;fenster anzeigen, wenn neue Alarme vorliegen</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Check for new alerts &amp;every</source>
        <translation>Auf neue Alarme prüfen a&amp;lle</translation>
    </message>
    <message>
        <source>hours.</source>
        <translation>Stunden.</translation>
    </message>
    <message>
        <source>Keep &amp;latest</source>
        <translation>Die &amp;neuesten</translation>
    </message>
    <message>
        <source>alerts.</source>
        <translation>Alarme behalten.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Lan&amp;guage:</source>
        <translation>&amp;Sprache:</translation>
    </message>
    <message>
        <source>(from the next start)</source>
        <translation>(ab dem nächsten Start)</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmStoreAccount</name>
    <message>
        <source>&amp;North America</source>
        <translation>&amp;Nordamerika</translation>
    </message>
    <message>
        <source>&amp;Europe</source>
        <translation>&amp;Europa</translation>
    </message>
    <message>
        <source>&amp;Far East</source>
        <translation>&amp;Fernost</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>Nordamerika</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Europa</translation>
    </message>
    <message>
        <source>Far East</source>
        <translation>Fernost</translation>
    </message>
    <message>
        <source>&amp;United States</source>
        <translation>&amp;Vereinigte Staaten</translation>
    </message>
    <message>
        <source>&amp;Canada</source>
        <translation>&amp;Kanada</translation>
    </message>
    <message>
        <source>United &amp;Kingdom</source>
        <translation>Vereinigtes König&amp;reich</translation>
    </message>
    <message>
        <source>&amp;Germany</source>
        <translation>&amp;Deutschland</translation>
    </message>
    <message>
        <source>F&amp;rance</source>
        <translation>Frankre&amp;ich</translation>
    </message>
    <message>
        <source>&amp;Japan</source>
        <translation>&amp;Japan</translation>
    </message>
    <message>
        <source>Store Account</source>
        <translation>Shop-Konto</translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation>Zugangsdaten</translation>
    </message>
    <message>
        <source>Credential ID</source>
        <translation>Zugangs-ID</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>Geheimnis</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>%1 credential ID</source>
        <translation>Zugangs-ID %1</translation>
    </message>
    <message>
        <source>%1 secret</source>
        <translation>Geheimnis %1</translation>
    </message>
    <message>
        <source>%1 version</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>2.%1 or 3.%1</source>
        <translation>2.%1 oder 3.%1</translation>
    </message>
    <message>
        <source>Keep the secrets in a file readable only by &amp;me, not in the desktop&apos;s secret store</source>
        <translation>Geheimnisse in einer nur für &amp;mich lesbaren Datei statt im Schlüsselbund des Desktops aufbewahren</translation>
    </message>
    <message>
        <source>Partner tags</source>
        <translation>Partner-Tags</translation>
    </message>
    <message>
        <source>%1 partner tag</source>
        <translation>Partner-Tag %1</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>set by %1</source>
        <translation>durch %1 gesetzt</translation>
    </message>
    <message>
        <source>%1 (set by %2)</source>
        <translation>%1 (durch %2 gesetzt)</translation>
    </message>
    <message>
        <source>%1 is set: it is used instead of what is stored here.</source>
        <translation>%1 ist gesetzt und wird statt des hier gespeicherten Werts verwendet.</translation>
    </message>
    <message>
        <source>Quobex was started with %1 set: it is used instead of what is stored here.</source>
        <translation>Quobex wurde mit gesetzter Variable %1 gestartet: Sie wird statt des hier Gespeicherten verwendet.</translation>
    </message>
    <message>
        <source>Quobex was started with %1 set: they are used instead of what is stored here.</source>
        <translation>Quobex wurde mit gesetzten Variablen %1 gestartet: Sie werden statt des hier Gespeicherten verwendet.</translation>
    </message>
    <message>
        <source>Asking the store ...</source>
        <translation>Shop wird gefragt …</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmWatchPrice</name>
    <message>
        <source>Watch Price</source>
        <translation>Preis beobachten</translation>
    </message>
    <message>
        <source>Tell me when &quot;%1&quot; gets here:</source>
        <translation>Benachrichtigen, wenn „%1“ Folgendes erreicht:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>When it is &amp;back in stock</source>
        <translation>Wenn es wieder &amp;lieferbar ist</translation>
    </message>
    <message>
        <source>&amp;Target price:</source>
        <translation>&amp;Zielpreis:</translation>
    </message>
    <message>
        <source>&amp;Drop since now (%):</source>
        <translation>&amp;Rückgang ab jetzt (%):</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Give a target price, a drop in percent or back in stock.</source>
        <translation>Geben Sie einen Zielpreis, einen Rückgang in Prozent oder „wieder lieferbar“ an.</translation>
    </message>
    <message>
        <source>The drop must be a whole percentage from 1 to 99.</source>
        <translation>Der Rückgang muss eine ganze Prozentzahl von 1 bis 99 sein.</translation>
    </message>
    <message>
        <source>This product cannot be watched.</source>
        <translation>Dieses Produkt kann nicht beobachtet werden.</translation>
    </message>
</context>
<context>
    <name>quobex::UpdateFlow</name>
    <message>
        <source>This copy of Quobex cannot update itself: it was built without the key that checks an update.</source>
        <translation>Diese Kopie von Quobex kann sich nicht selbst aktualisieren: Sie wurde ohne den Schlüssel erstellt, der Updates prüft.</translation>
    </message>
    <message>
        <source>You have the latest version of Quobex (%1).</source>
        <translation>Sie haben die neueste Version von Quobex (%1).</translation>
    </message>
    <message>
        <source>Quobex could not find out whether a new version is available. Please try again later.</source>
        <translation>Quobex konnte nicht feststellen, ob eine neue Version verfügbar ist. Bitte versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>updater::InstallerDownload</name>
    <message>
        <source>This updater has no key to check the installer&apos;s signature with.</source>
        <translation>Diesem Aktualisierungsprogramm fehlt der Schlüssel, um die Signatur des Installationsprogramms zu prüfen.</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The installer&apos;s signature could not be fetched: </source>
        <translation>Die Signatur des Installationsprogramms konnte nicht abgerufen werden: </translation>
    </message>
    <message>
        <source>The download did not end within the limit of %1 minutes and was given up.</source>
        <translation>Der Download wurde nicht innerhalb von %1 Minuten beendet und abgebrochen.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature names no version, so it may be an older one.</source>
        <translation>Die Signatur des Installationsprogramms nennt keine Version; es könnte ein älteres sein.</translation>
    </message>
    <message>
        <source>The installer is version %1, which is not later than this version (%2).</source>
        <translation>Das Installationsprogramm hat die Version %1, die nicht neuer als diese Version (%2) ist.</translation>
    </message>
    <message>
        <source>Cannot make a folder for starting the installer in %1.</source>
        <translation>In %1 kann kein Ordner zum Starten des Installationsprogramms angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot replace %1.</source>
        <translation>%1 kann nicht ersetzt werden.</translation>
    </message>
</context>
<context>
    <name>updater::ProgressDisplay</name>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Downloading %1 bytes</source>
        <translation>%1 Bytes werden heruntergeladen</translation>
    </message>
</context>
<context>
    <name>updater::TfrmMainForm</name>
    <message>
        <source>Elapsed:</source>
        <translation>Vergangen:</translation>
    </message>
    <message>
        <source>Remaining:</source>
        <translation>Verbleibend:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Wird vorbereitet …</translation>
    </message>
    <message>
        <source>Quobex Updater could not start the installer: </source>
        <translation>Die Quobex-Aktualisierung konnte das Installationsprogramm nicht starten: </translation>
    </message>
    <message>
        <source>Update failed:<byte value="xd"/>
%1<byte value="xd"/>
Please run this updater again!</source>
        <translation>Die Aktualisierung ist fehlgeschlagen:<byte value="xd"/>
%1<byte value="xd"/>
Bitte starten Sie die Aktualisierung erneut.</translation>
    </message>
    <message>
        <source>Quobex Updater</source>
        <translation>Quobex-Aktualisierung</translation>
    </message>
</context>
</TS>
