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
    <name>AlertFilters</name>
    <message>
        <source>The highest price must be a whole number, such as 1500.</source>
        <translation>Der Höchstpreis muss eine ganze Zahl sein, zum Beispiel 1500.</translation>
    </message>
    <message>
        <source>The highest price must be an amount such as 12.50.</source>
        <translation>Der Höchstpreis muss ein Betrag sein, zum Beispiel 12,50.</translation>
    </message>
    <message>
        <source>The least saving must be a whole percentage from 0 to 100.</source>
        <translation>Die Mindestersparnis muss eine ganze Prozentzahl von 0 bis 100 sein.</translation>
    </message>
    <message>
        <source>The least rating must be a number of stars from 0 to 5, such as 4.5.</source>
        <translation>Die Mindestbewertung muss eine Anzahl Sterne von 0 bis 5 sein, zum Beispiel 4,5.</translation>
    </message>
    <message>
        <source>The target price must be a whole number, such as 1500.</source>
        <translation>Der Zielpreis muss eine ganze Zahl sein, zum Beispiel 1500.</translation>
    </message>
    <message>
        <source>The target price must be an amount such as 12.50.</source>
        <translation>Der Zielpreis muss ein Betrag sein, zum Beispiel 12,50.</translation>
    </message>
    <message>
        <source>The drop must be a whole percentage from 1 to 99.</source>
        <translation>Der Rückgang muss eine ganze Prozentzahl von 1 bis 99 sein.</translation>
    </message>
    <message>
        <source>The percentage below the average must be a whole number from 1 to 99.</source>
        <translation>Der Prozentsatz unter dem Durchschnitt muss eine ganze Zahl von 1 bis 99 sein.</translation>
    </message>
    <message>
        <source>Give a target price, a drop in percent, a lowest price, a percentage below the average or back in stock.</source>
        <translation>Geben Sie einen Zielpreis, einen Rückgang in Prozent, einen Tiefstpreis, einen Prozentsatz unter dem Durchschnitt oder „wieder lieferbar“ an.</translation>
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
    <name>ChannelAddress</name>
    <message>
        <source>(an address that does not read)</source>
        <translation>(eine unlesbare Adresse)</translation>
    </message>
    <message>
        <source>This is not a channel address: it has no scheme such as ntfy:// or mailto://.</source>
        <translation>Dies ist keine Kanaladresse: Ihr fehlt ein Schema wie ntfy:// oder mailto://.</translation>
    </message>
    <message>
        <source>A channel address holds no spaces or control characters.</source>
        <translation>Eine Kanaladresse enthält keine Leer- oder Steuerzeichen.</translation>
    </message>
    <message>
        <source>Quobex does not speak %1:// itself, and the apprise program that would is not installed. Install it (Debian package &quot;apprise&quot;) or use ntfy://, gotify://, json://, mailto:// or tgram://.</source>
        <translation>Quobex beherrscht %1:// nicht selbst, und das Programm apprise, das es könnte, ist nicht installiert. Installieren Sie es (Debian-Paket „apprise“) oder verwenden Sie ntfy://, gotify://, json://, mailto:// oder tgram://.</translation>
    </message>
    <message>
        <source>A Telegram address is tgram://&lt;bot token&gt;/&lt;chat id&gt;; the bot token (digits, a colon, letters) does not read.</source>
        <translation>Eine Telegram-Adresse lautet tgram://&lt;bot token&gt;/&lt;chat id&gt;; das Bot-Token (Ziffern, ein Doppelpunkt, Buchstaben) ist nicht lesbar.</translation>
    </message>
    <message>
        <source>A Telegram address names at least one chat: tgram://&lt;bot token&gt;/&lt;chat id&gt;.</source>
        <translation>Eine Telegram-Adresse nennt mindestens einen Chat: tgram://&lt;bot token&gt;/&lt;chat id&gt;.</translation>
    </message>
    <message>
        <source>A Telegram chat is a number or an @name.</source>
        <translation>Ein Telegram-Chat ist eine Zahl oder ein @Name.</translation>
    </message>
    <message>
        <source>The port of a channel address is a number from 1 to 65535.</source>
        <translation>Der Port einer Kanaladresse ist eine Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <source>The host of the channel address %1 does not read.</source>
        <translation>Der Host der Kanaladresse %1 ist nicht lesbar.</translation>
    </message>
    <message>
        <source>An ntfy address names a topic: ntfy://host[:port]/topic.</source>
        <translation>Eine ntfy-Adresse nennt ein Thema: ntfy://host[:port]/topic.</translation>
    </message>
    <message>
        <source>An ntfy topic is 1 to 64 letters, digits, &apos;-&apos; or &apos;_&apos;.</source>
        <translation>Ein ntfy-Thema besteht aus 1 bis 64 Buchstaben, Ziffern, &apos;-&apos; oder &apos;_&apos;.</translation>
    </message>
    <message>
        <source>A Gotify address ends in the application&apos;s token: gotify://host[:port]/token.</source>
        <translation>Eine Gotify-Adresse endet mit dem Token der Anwendung: gotify://host[:port]/token.</translation>
    </message>
    <message>
        <source>The from= of a mail address is not a mail address.</source>
        <translation>Das from= der Mail-Adresse ist keine E-Mail-Adresse.</translation>
    </message>
    <message>
        <source>A recipient of a mail address is not a mail address.</source>
        <translation>Ein Empfänger der Mail-Adresse ist keine E-Mail-Adresse.</translation>
    </message>
    <message>
        <source>A mail address names whom to write to: mailto://user:password@host?to=...</source>
        <translation>Eine Mail-Adresse nennt, an wen geschrieben wird: mailto://user:password@host?to=...</translation>
    </message>
    <message>
        <source>The mode= of a mail address is ssl or starttls.</source>
        <translation>Das mode= einer Mail-Adresse ist ssl oder starttls.</translation>
    </message>
</context>
<context>
    <name>ChannelSender</name>
    <message>
        <source>The service answered with status %1</source>
        <translation>Der Dienst hat mit Status %1 geantwortet</translation>
    </message>
    <message>
        <source>The send was cancelled</source>
        <translation>Das Senden wurde abgebrochen</translation>
    </message>
    <message>
        <source>Nothing accepted the connection</source>
        <translation>Niemand hat die Verbindung angenommen</translation>
    </message>
    <message>
        <source>The service did not answer in time</source>
        <translation>Der Dienst hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The service was not found, or the connection broke unanswered</source>
        <translation>Der Dienst wurde nicht gefunden oder die Verbindung brach ohne Antwort ab</translation>
    </message>
    <message>
        <source>The address cannot be sent to</source>
        <translation>An die Adresse kann nicht gesendet werden</translation>
    </message>
    <message>
        <source>The service&apos;s answer broke off or was too large</source>
        <translation>Die Antwort des Dienstes brach ab oder war zu groß</translation>
    </message>
    <message>
        <source>The send failed</source>
        <translation>Das Senden ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The apprise program is not installed (Debian package &quot;apprise&quot;)</source>
        <translation>Das Programm apprise ist nicht installiert (Debian-Paket „apprise“)</translation>
    </message>
    <message>
        <source>The apprise program could not be started</source>
        <translation>Das Programm apprise konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The apprise program did not end in time</source>
        <translation>Das Programm apprise wurde nicht rechtzeitig beendet</translation>
    </message>
    <message>
        <source>The apprise program could not deliver (exit code %1)</source>
        <translation>Das Programm apprise konnte nicht zustellen (Exit-Code %1)</translation>
    </message>
    <message>
        <source>Unknown channel</source>
        <translation>Unbekannter Kanal</translation>
    </message>
</context>
<context>
    <name>ChannelStore</name>
    <message>
        <source>The desktop&apos;s secret store did not answer in time.</source>
        <translation>Der Schlüsselbund des Desktops hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop.</source>
        <translation>Auf diesem Desktop antwortet kein Schlüsselbund.</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store refused: %1</source>
        <translation>Der Schlüsselbund des Desktops hat abgelehnt: %1</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The notification channels could not be read: %1</source>
        <translation>Die Benachrichtigungskanäle konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop: the channels are kept only while Quobex runs. Choose the file readable only by you to keep them.</source>
        <translation>Auf diesem Desktop antwortet kein Schlüsselbund: Die Kanäle werden nur aufbewahrt, solange Quobex läuft. Wählen Sie die nur für Sie lesbare Datei, um sie zu behalten.</translation>
    </message>
    <message>
        <source>The notification channels could not be kept: %1</source>
        <translation>Die Benachrichtigungskanäle konnten nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>ConnectionTest</name>
    <message>
        <source>Nothing to test: give a region its ID, secret and version, and one of its stores a partner tag.</source>
        <translation>Nichts zu testen: Geben Sie für eine Region ID, Geheimnis und Version an und für einen ihrer Shops ein Partner-Tag.</translation>
    </message>
    <message>
        <source>%1 answered: the credential works; the test search found nothing.</source>
        <translation>%1 hat geantwortet: Die Zugangsdaten funktionieren; die Testsuche hat nichts gefunden.</translation>
    </message>
    <message>
        <source>%1 answered: the credential works; the test search found %2 product(s).</source>
        <translation>%1 hat geantwortet: Die Zugangsdaten funktionieren; die Testsuche hat %2 Produkt(e) gefunden.</translation>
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
    <name>CreatorsAccount</name>
    <message>
        <source>The %1 credential needs its ID, secret and version together.</source>
        <translation>Die Zugangsdaten für %1 brauchen ID, Geheimnis und Version zusammen.</translation>
    </message>
    <message>
        <source>The %1 credential&apos;s version must be 2.%2 or 3.%2.</source>
        <translation>Die Version der Zugangsdaten für %1 muss 2.%2 oder 3.%2 sein.</translation>
    </message>
    <message>
        <source>The %1 credential&apos;s ID or secret holds spaces or control characters.</source>
        <translation>ID oder Geheimnis der Zugangsdaten für %1 enthält Leer- oder Steuerzeichen.</translation>
    </message>
    <message>
        <source>The partner tag of the %1 store is not a tag.</source>
        <translation>Das Partner-Tag des Shops %1 ist kein gültiges Tag.</translation>
    </message>
</context>
<context>
    <name>CreatorsFailure</name>
    <message>
        <source>The store did not answer</source>
        <translation>Der Shop hat nicht geantwortet</translation>
    </message>
    <message>
        <source>The store did not answer in time</source>
        <translation>Der Shop hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The store did not accept the credential</source>
        <translation>Der Shop hat die Zugangsdaten nicht akzeptiert</translation>
    </message>
    <message>
        <source>The store&apos;s sign-in did not answer</source>
        <translation>Die Anmeldung des Shops hat nicht geantwortet</translation>
    </message>
    <message>
        <source>The store&apos;s sign-in asked to slow down</source>
        <translation>Die Anmeldung des Shops hat um weniger Anfragen gebeten</translation>
    </message>
    <message>
        <source>The store&apos;s sign-in had an error of its own (HTTP status %1)</source>
        <translation>Die Anmeldung des Shops hatte einen eigenen Fehler (HTTP-Status %1)</translation>
    </message>
    <message>
        <source>The check ran out of time before this request</source>
        <translation>Die Zeit für die Prüfung war vor dieser Anfrage abgelaufen</translation>
    </message>
    <message>
        <source>The store refused the credential&apos;s token</source>
        <translation>Der Shop hat das Token der Zugangsdaten abgelehnt</translation>
    </message>
    <message>
        <source>The store does not let this account use its product API yet: it asks for 10 qualified sales in the last 30 days</source>
        <translation>Der Shop lässt dieses Konto seine Produkt-API noch nicht nutzen: Er verlangt 10 qualifizierte Verkäufe in den letzten 30 Tagen</translation>
    </message>
    <message>
        <source>The store refused the request (HTTP status %1)</source>
        <translation>Der Shop hat die Anfrage abgelehnt (HTTP-Status %1)</translation>
    </message>
    <message>
        <source>The store found nothing</source>
        <translation>Der Shop hat nichts gefunden</translation>
    </message>
    <message>
        <source>The store kept asking for fewer requests (throttled)</source>
        <translation>Der Shop hat wiederholt um weniger Anfragen gebeten (gedrosselt)</translation>
    </message>
    <message>
        <source>The store had an error of its own (HTTP status %1)</source>
        <translation>Der Shop hatte einen eigenen Fehler (HTTP-Status %1)</translation>
    </message>
    <message>
        <source>The store&apos;s reply could not be read</source>
        <translation>Die Antwort des Shops konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The store refused its product API to your associate account (AssociateNotEligible). The store opens the API to an account once it has made 10 qualified sales in the last 30 days, and closes it again when the account falls below that. Until then the alerts of the stores reached through your account show as failed checks; the other stores are checked as before.</source>
        <translation>Der Shop verweigert Ihrem Partnerkonto seine Produkt-API (AssociateNotEligible). Der Shop öffnet die API für ein Konto, sobald es in den letzten 30 Tagen 10 qualifizierte Verkäufe erzielt hat, und sperrt sie wieder, wenn das Konto darunter fällt. Bis dahin erscheinen die Alarme der über Ihr Konto erreichten Shops als fehlgeschlagene Prüfungen; die anderen Shops werden wie bisher geprüft.</translation>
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
    <message>
        <source>The export&apos;s channels cannot be kept here.</source>
        <translation>Die Kanäle des Exports können hier nicht gespeichert werden.</translation>
    </message>
    <message numerus="yes">
        <source>The export holds its %n channel(s) without their secrets: add them again in Notification Settings.</source>
        <translation>
            <numerusform>Der Export enthält seinen %n Kanal ohne dessen Geheimnisse: Fügen Sie ihn in den Benachrichtigungseinstellungen erneut hinzu.</numerusform>
            <numerusform>Der Export enthält seine %n Kanäle ohne deren Geheimnisse: Fügen Sie sie in den Benachrichtigungseinstellungen erneut hinzu.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DataFolderLock</name>
    <message>
        <source>The data folder &quot;%1&quot; cannot be used: Quobex cannot write its lock file there.</source>
        <translation>Der Datenordner „%1“ kann nicht verwendet werden: Quobex kann dort seine Sperrdatei nicht schreiben.</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (Prozess %2)</translation>
    </message>
    <message>
        <source>%1 (process %2 on %3)</source>
        <translation>%1 (Prozess %2 auf %3)</translation>
    </message>
    <message>
        <source>The data folder &quot;%1&quot; is in use by %2. Only one Quobex program can use a data folder at a time; end that one first.</source>
        <translation>Der Datenordner „%1“ wird von %2 verwendet. Nur ein Quobex-Programm kann einen Datenordner gleichzeitig verwenden; beenden Sie zuerst jenes.</translation>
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
    <name>Exchange</name>
    <message>
        <source>&quot;%1&quot; must be a text</source>
        <translation>„%1“ muss ein Text sein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number from %2 to %3</source>
        <translation>„%1“ muss eine ganze Zahl von %2 bis %3 sein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be true or false</source>
        <translation>„%1“ muss true oder false sein</translation>
    </message>
    <message>
        <source>must be an object</source>
        <translation>muss ein Objekt sein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be kept in the alert files</source>
        <translation>„%1“ kann in den Alarmdateien nicht gespeichert werden</translation>
    </message>
    <message>
        <source>&quot;filter&quot; must be an object</source>
        <translation>„filter“ muss ein Objekt sein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no store Quobex knows</source>
        <translation>„%1“ ist kein Shop, den Quobex kennt</translation>
    </message>
    <message>
        <source>&quot;started&quot; must be a date and time</source>
        <translation>„started“ muss ein Datum mit Uhrzeit sein</translation>
    </message>
    <message>
        <source>waits for nothing</source>
        <translation>wartet auf nichts</translation>
    </message>
    <message>
        <source>The file is larger than an export of Quobex can be.</source>
        <translation>Die Datei ist größer, als ein Export von Quobex sein kann.</translation>
    </message>
    <message>
        <source>The file is not an export of Quobex (it is not a JSON object).</source>
        <translation>Die Datei ist kein Export von Quobex (sie ist kein JSON-Objekt).</translation>
    </message>
    <message>
        <source>The file is not an export of Quobex.</source>
        <translation>Die Datei ist kein Export von Quobex.</translation>
    </message>
    <message>
        <source>The export names no version Quobex can read.</source>
        <translation>Der Export nennt keine Version, die Quobex lesen kann.</translation>
    </message>
    <message>
        <source>The export was made by a newer Quobex (version %1 of the format; this one reads %2).</source>
        <translation>Der Export stammt von einem neueren Quobex (Version %1 des Formats; dieses liest %2).</translation>
    </message>
    <message>
        <source>must be a list</source>
        <translation>muss eine Liste sein</translation>
    </message>
    <message>
        <source>alert %1</source>
        <translation>Alarm %1</translation>
    </message>
    <message>
        <source>watch %1</source>
        <translation>Preisbeobachtung %1</translation>
    </message>
    <message>
        <source>The export cannot be read: %1.</source>
        <translation>Der Export kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>&quot;lowest&quot; must be sinceWatch, 90days or ever</source>
        <translation>„lowest“ muss sinceWatch, 90days oder ever sein</translation>
    </message>
    <message>
        <source>channel %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>must be an address</source>
        <translation>muss eine Adresse sein</translation>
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
    <name>ItemsFile</name>
    <message>
        <source>A text is too long for the items file.</source>
        <translation>Ein Text ist zu lang für die Produktdatei.</translation>
    </message>
    <message>
        <source>The alert tree is too large for the items file.</source>
        <translation>Der Alarmbaum ist zu groß für die Produktdatei.</translation>
    </message>
    <message>
        <source>Cannot move the unreadable file &quot;%1&quot; aside to &quot;%2&quot;. %3</source>
        <translation>Die unlesbare Datei „%1“ kann nicht nach „%2“ verschoben werden. %3</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Quobex: 1 new product</source>
        <translation>Quobex: 1 neues Produkt</translation>
    </message>
    <message>
        <source>Quobex: %1 new products</source>
        <translation>Quobex: %1 neue Produkte</translation>
    </message>
    <message>
        <source> during the quiet hours</source>
        <translation> während der Ruhezeiten</translation>
    </message>
</context>
<context>
    <name>Minisign</name>
    <message>
        <source>The updater&apos;s public key is not a minisign key.</source>
        <translation>Der öffentliche Schlüssel des Aktualisierungsprogramms ist kein minisign-Schlüssel.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (too long).</source>
        <translation>Die Signaturdatei des Installationsprogramms ist fehlerhaft (zu lang).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (it must have four lines).</source>
        <translation>Die Signaturdatei des Installationsprogramms ist fehlerhaft (sie muss vier Zeilen haben).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (no untrusted comment).</source>
        <translation>Die Signaturdatei des Installationsprogramms ist fehlerhaft (kein „untrusted comment“).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (the signature line).</source>
        <translation>Die Signaturdatei des Installationsprogramms ist fehlerhaft (die Signaturzeile).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature is of the legacy kind, which is not accepted (sign with a current minisign, without -l).</source>
        <translation>Die Signatur des Installationsprogramms ist vom veralteten Typ, der nicht akzeptiert wird (mit einem aktuellen minisign ohne -l signieren).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature uses an unknown algorithm.</source>
        <translation>Die Signatur des Installationsprogramms verwendet einen unbekannten Algorithmus.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (no trusted comment).</source>
        <translation>Die Signaturdatei des Installationsprogramms ist fehlerhaft (kein „trusted comment“).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (the global signature line).</source>
        <translation>Die Signaturdatei des Installationsprogramms ist fehlerhaft (die globale Signaturzeile).</translation>
    </message>
    <message>
        <source>The signature check could not start.</source>
        <translation>Die Signaturprüfung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The installer was signed with another key.</source>
        <translation>Das Installationsprogramm wurde mit einem anderen Schlüssel signiert.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature does not match it.</source>
        <translation>Die Signatur passt nicht zum Installationsprogramm.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature comment has been altered.</source>
        <translation>Der Signaturkommentar des Installationsprogramms wurde verändert.</translation>
    </message>
    <message>
        <source>The downloaded installer cannot be read.</source>
        <translation>Das heruntergeladene Installationsprogramm kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Quobex: test</source>
        <translation>Quobex: Test</translation>
    </message>
    <message>
        <source>This channel will tell you what Quobex finds.</source>
        <translation>Über diesen Kanal erfahren Sie, was Quobex findet.</translation>
    </message>
    <message>
        <source>The messages waiting for the notification channels could not be read (%1).</source>
        <translation>Die auf die Benachrichtigungskanäle wartenden Nachrichten konnten nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The channel %1 is left out: %2</source>
        <translation>Der Kanal %1 wird ausgelassen: %2</translation>
    </message>
    <message>
        <source>A message to %1 could not be delivered for a day and has been dropped: &quot;%2&quot;%3</source>
        <translation>Eine Nachricht an %1 konnte einen Tag lang nicht zugestellt werden und wurde verworfen: „%2“%3</translation>
    </message>
    <message>
        <source>The messages for the notification channels could not be written down: %1</source>
        <translation>Die Nachrichten für die Benachrichtigungskanäle konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>What the quiet hours hold could not be written down: %1</source>
        <translation>Was während der Ruhezeiten zurückgehalten wird, konnte nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>PriceHistory</name>
    <message>
        <source>The price history &quot;%1&quot; could not be opened: %2.</source>
        <translation>Der Preisverlauf „%1“ konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; could not be read: %2.</source>
        <translation>Der Preisverlauf „%1“ konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; could not be prepared: %2.</source>
        <translation>Der Preisverlauf „%1“ konnte nicht vorbereitet werden: %2.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; could not be written: %2.</source>
        <translation>Der Preisverlauf „%1“ konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>The prices of this check could not be recorded in &quot;%1&quot;: the disk is full.</source>
        <translation>Die Preise dieser Prüfung konnten nicht in „%1“ gespeichert werden: Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The prices of this check could not be recorded in &quot;%1&quot;: the file or its folder cannot be written.</source>
        <translation>Die Preise dieser Prüfung konnten nicht in „%1“ gespeichert werden: Die Datei oder ihr Ordner ist nicht beschreibbar.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be opened: %2.</source>
        <translation>Der Preisverlauf „%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The prices of this check could not be recorded in &quot;%1&quot;: the disk refused the write (%2).</source>
        <translation>Die Preise dieser Prüfung konnten nicht in „%1“ gespeichert werden: Der Datenträger hat das Schreiben verweigert (%2).</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be opened: its folder does not exist.</source>
        <translation>Der Preisverlauf „%1“ kann nicht geöffnet werden: Sein Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be made: %2.</source>
        <translation>Der Preisverlauf „%1“ kann nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be opened: Qt&apos;s SQLite driver (Debian package libqt6sql6-sqlite) is missing.</source>
        <translation>Der Preisverlauf „%1“ kann nicht geöffnet werden: Der SQLite-Treiber von Qt (Debian-Paket libqt6sql6-sqlite) fehlt.</translation>
    </message>
    <message>
        <source>The price history in &quot;%1&quot; could not be read. The file has been kept as &quot;%2&quot;; a new price history has been started.</source>
        <translation>Der Preisverlauf in „%1“ konnte nicht gelesen werden. Die Datei wurde als „%2“ aufbewahrt; ein neuer Preisverlauf wurde begonnen.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be started anew.</source>
        <translation>Der Preisverlauf „%1“ kann nicht neu begonnen werden.</translation>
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
    <name>PriceWatch</name>
    <message>
        <source>at or below your target of %1: %2</source>
        <translation>bei oder unter Ihrem Ziel von %1: %2</translation>
    </message>
    <message>
        <source>%1 % below %2: %3</source>
        <translation>%1 % unter %2: %3</translation>
    </message>
    <message>
        <source>lowest since the watch began</source>
        <translation>niedrigster Preis seit Beginn der Beobachtung</translation>
    </message>
    <message>
        <source>lowest in 90 days</source>
        <translation>niedrigster Preis seit 90 Tagen</translation>
    </message>
    <message>
        <source>lowest ever recorded here</source>
        <translation>niedrigster je hier erfasster Preis</translation>
    </message>
    <message>
        <source>%1: %2, was %3</source>
        <translation>%1: %2, vorher %3</translation>
    </message>
    <message>
        <source>%1 % below its 90-day average of %2: %3</source>
        <translation>%1 % unter dem 90-Tage-Durchschnitt von %2: %3</translation>
    </message>
    <message>
        <source>back in stock at %1</source>
        <translation>wieder lieferbar für %1</translation>
    </message>
    <message>
        <source>back in stock</source>
        <translation>wieder lieferbar</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden. %2</translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>The desktop&apos;s secret store did not answer in time.</source>
        <translation>Der Schlüsselbund des Desktops hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop: %1</source>
        <translation>Auf diesem Desktop antwortet kein Schlüsselbund: %1</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store refused: %1</source>
        <translation>Der Schlüsselbund des Desktops hat abgelehnt: %1</translation>
    </message>
    <message>
        <source>%1 is not a plain file: its secrets are not read.</source>
        <translation>%1 ist keine gewöhnliche Datei: Ihre Geheimnisse werden nicht gelesen.</translation>
    </message>
    <message>
        <source>%1 belongs to another user: its secrets are not read.</source>
        <translation>%1 gehört einem anderen Benutzer: Ihre Geheimnisse werden nicht gelesen.</translation>
    </message>
    <message>
        <source>%1 can be read or written by others: its secrets are not read.</source>
        <translation>%1 kann von anderen gelesen oder geschrieben werden: Ihre Geheimnisse werden nicht gelesen.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The secret holds a line break.</source>
        <translation>Das Geheimnis enthält einen Zeilenumbruch.</translation>
    </message>
    <message>
        <source> The store&apos;s secrets are kept only while Quobex runs; choose to keep them in a file readable only by you to keep them across starts.</source>
        <translation> Die Geheimnisse des Shops werden nur aufbewahrt, solange Quobex läuft; wählen Sie die Aufbewahrung in einer nur für Sie lesbaren Datei, damit sie über Neustarts hinweg erhalten bleiben.</translation>
    </message>
</context>
<context>
    <name>SpecialFolders</name>
    <message>
        <source>it cannot be made</source>
        <translation>Er kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>it is a symbolic link, not a folder</source>
        <translation>Er ist ein symbolischer Link, kein Ordner</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>Er ist kein Ordner</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>Er gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>Andere Benutzer können in ihn schreiben</translation>
    </message>
    <message>
        <source>it cannot be closed to other users</source>
        <translation>Er kann nicht für andere Benutzer gesperrt werden</translation>
    </message>
    <message>
        <source>Error creating config folder: </source>
        <translation>Fehler beim Anlegen des Konfigurationsordners: </translation>
    </message>
    <message>
        <source>The folder %1 is not used: %2.</source>
        <translation>Der Ordner %1 wird nicht verwendet: %2.</translation>
    </message>
</context>
<context>
    <name>TextList</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden. %2</translation>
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
    <message>
        <source>Quiet hours</source>
        <translation>Ruhezeiten</translation>
    </message>
    <message>
        <source>&amp;Quiet from</source>
        <translation>Ruhe &amp;von</translation>
    </message>
    <message>
        <source>until</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Channels (phone, mail, webhook)</source>
        <translation>Kanäle (Telefon, E-Mail, Webhook)</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Entfe&amp;rnen</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>T&amp;esten</translation>
    </message>
    <message>
        <source>QUOBEX_NOTIFY_URLS sets the channels of this run.</source>
        <translation>QUOBEX_NOTIFY_URLS legt die Kanäle dieses Laufs fest.</translation>
    </message>
    <message>
        <source>Test: sent.</source>
        <translation>Test: gesendet.</translation>
    </message>
    <message>
        <source>Test: not delivered: %1.</source>
        <translation>Test: nicht zugestellt: %1.</translation>
    </message>
    <message>
        <source>  -  failed %1: %2</source>
        <translation>  –  fehlgeschlagen %1: %2</translation>
    </message>
    <message>
        <source>  -  delivered %1</source>
        <translation>  –  zugestellt %1</translation>
    </message>
    <message>
        <source> (%1 waiting)</source>
        <translation> (%1 wartend)</translation>
    </message>
    <message>
        <source>Added %1; OK keeps it.</source>
        <translation>%1 hinzugefügt; OK behält es.</translation>
    </message>
    <message>
        <source>Choose a channel, or type an address, to test.</source>
        <translation>Wählen Sie zum Testen einen Kanal oder geben Sie eine Adresse ein.</translation>
    </message>
    <message>
        <source>Test: sending to %1 ...</source>
        <translation>Test: wird an %1 gesendet …</translation>
    </message>
    <message>
        <source>Keep the addresses in a file only &amp;I can read</source>
        <translation>Adressen in einer nur für &amp;mich lesbaren Datei aufbewahren</translation>
    </message>
    <message>
        <source>The channels cannot be kept in this window.</source>
        <translation>Die Kanäle können in diesem Fenster nicht gespeichert werden.</translation>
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
        <source>This product cannot be watched.</source>
        <translation>Dieses Produkt kann nicht beobachtet werden.</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>since the watch began</source>
        <translation>seit Beginn der Beobachtung</translation>
    </message>
    <message>
        <source>in the last 90 days</source>
        <translation>in den letzten 90 Tagen</translation>
    </message>
    <message>
        <source>ever recorded here</source>
        <translation>seit Beginn der Aufzeichnung</translation>
    </message>
    <message>
        <source>A new &amp;lowest price:</source>
        <translation>Neuer &amp;Tiefstpreis:</translation>
    </message>
    <message>
        <source>Below its 90-day &amp;average (%):</source>
        <translation>Unter dem 90-Tage-&amp;Durchschnitt (%):</translation>
    </message>
    <message>
        <source>Give a target price, a drop in percent, a lowest price, a percentage below the average or back in stock.</source>
        <translation>Geben Sie einen Zielpreis, einen Rückgang in Prozent, einen Tiefstpreis, einen Prozentsatz unter dem Durchschnitt oder „wieder lieferbar“ an.</translation>
    </message>
    <message>
        <source>A percentage must be a whole number from 1 to 99.</source>
        <translation>Ein Prozentsatz muss eine ganze Zahl von 1 bis 99 sein.</translation>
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
    <message>
        <source>Cannot write the downloaded installer: %1</source>
        <translation>Das heruntergeladene Installationsprogramm kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The installer arrived incomplete.</source>
        <translation>Das Installationsprogramm ist unvollständig angekommen.</translation>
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
    <message>
        <source>Changes in this version</source>
        <translation>Änderungen in dieser Version</translation>
    </message>
</context>
</TS>
