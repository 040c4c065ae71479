<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>AlertChecks</name>
    <message>
        <source>The store did not answer</source>
        <translation>La boutique n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>The store answered with HTTP status %1</source>
        <translation>La boutique a répondu avec le statut HTTP %1</translation>
    </message>
    <message>
        <source>The store did not answer in time</source>
        <translation>La boutique n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>The store&apos;s web service reported an error</source>
        <translation>Le service web de la boutique a signalé une erreur</translation>
    </message>
    <message>
        <source>The store&apos;s reply could not be read</source>
        <translation>La réponse de la boutique est illisible</translation>
    </message>
    <message>
        <source>%1 for %2</source>
        <translation>%1 pour %2</translation>
    </message>
    <message>
        <source>Last check failed (%1): %2</source>
        <translation>Échec de la dernière vérification (%1) : %2</translation>
    </message>
    <message>
        <source>Last good check: </source>
        <translation>Dernière vérification réussie : </translation>
    </message>
    <message>
        <source>No good check yet.</source>
        <translation>Aucune vérification réussie pour l&apos;instant.</translation>
    </message>
    <message>
        <source>
Last check ended </source>
        <translation>
Dernière vérification terminée le </translation>
    </message>
    <message>
        <source>
Every alert was checked.</source>
        <translation>
Toutes les alertes ont été vérifiées.</translation>
    </message>
    <message>
        <source>
1 alert failed.</source>
        <translation>
1 alerte a échoué.</translation>
    </message>
    <message>
        <source>
%1 alerts failed.</source>
        <translation>
%1 alertes ont échoué.</translation>
    </message>
    <message>
        <source>1 alert could not be checked</source>
        <translation>1 alerte n&apos;a pas pu être vérifiée</translation>
    </message>
    <message>
        <source>%1 alerts could not be checked</source>
        <translation>%1 alertes n&apos;ont pas pu être vérifiées</translation>
    </message>
</context>
<context>
    <name>AlertFilters</name>
    <message>
        <source>The highest price must be a whole number, such as 1500.</source>
        <translation>Le prix maximum doit être un nombre entier, par exemple 1500.</translation>
    </message>
    <message>
        <source>The highest price must be an amount such as 12.50.</source>
        <translation>Le prix maximum doit être un montant, par exemple 12,50.</translation>
    </message>
    <message>
        <source>The least saving must be a whole percentage from 0 to 100.</source>
        <translation>L&apos;économie minimale doit être un pourcentage entier de 0 à 100.</translation>
    </message>
    <message>
        <source>The least rating must be a number of stars from 0 to 5, such as 4.5.</source>
        <translation>La note minimale doit être un nombre d&apos;étoiles de 0 à 5, par exemple 4,5.</translation>
    </message>
    <message>
        <source>The target price must be a whole number, such as 1500.</source>
        <translation>Le prix cible doit être un nombre entier, par exemple 1500.</translation>
    </message>
    <message>
        <source>The target price must be an amount such as 12.50.</source>
        <translation>Le prix cible doit être un montant, par exemple 12,50.</translation>
    </message>
    <message>
        <source>The drop must be a whole percentage from 1 to 99.</source>
        <translation>La baisse doit être un pourcentage entier de 1 à 99.</translation>
    </message>
    <message>
        <source>The percentage below the average must be a whole number from 1 to 99.</source>
        <translation>Le pourcentage sous la moyenne doit être un nombre entier de 1 à 99.</translation>
    </message>
    <message>
        <source>Give a target price, a drop in percent, a lowest price, a percentage below the average or back in stock.</source>
        <translation>Indiquez un prix cible, une baisse en pourcentage, un prix le plus bas, un pourcentage sous la moyenne ou le retour en stock.</translation>
    </message>
</context>
<context>
    <name>AlertWorkspace</name>
    <message>
        <source>The store account cannot be used as it is: </source>
        <translation>Le compte de la boutique ne peut pas être utilisé tel quel : </translation>
    </message>
    <message>
        <source>Loading keyword list</source>
        <translation>Chargement des mots-clés</translation>
    </message>
    <message>
        <source>Saving results</source>
        <translation>Enregistrement des résultats</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Saving current alerts</source>
        <translation>Enregistrement des alertes en cours</translation>
    </message>
    <message>
        <source>Loading current alerts</source>
        <translation>Chargement des alertes en cours</translation>
    </message>
    <message>
        <source>The found products in &quot;%1&quot; could not be read. The file has been kept as &quot;%2&quot;; Quobex starts with no found products.</source>
        <translation>Les produits trouvés dans « %1 » sont illisibles. Le fichier a été conservé sous « %2 » ; Quobex démarre sans produits trouvés.</translation>
    </message>
    <message>
        <source>Cannot start checking the alerts: the system did not start another thread. The next check tries again.</source>
        <translation>Impossible de lancer la vérification des alertes : le système n&apos;a pas démarré de nouveau thread. La prochaine vérification réessaiera.</translation>
    </message>
    <message>
        <source>Saving Results...</source>
        <translation>Enregistrement des résultats…</translation>
    </message>
</context>
<context>
    <name>ChannelAddress</name>
    <message>
        <source>(an address that does not read)</source>
        <translation>(une adresse illisible)</translation>
    </message>
    <message>
        <source>This is not a channel address: it has no scheme such as ntfy:// or mailto://.</source>
        <translation>Ce n&apos;est pas une adresse de canal : il manque un schéma comme ntfy:// ou mailto://.</translation>
    </message>
    <message>
        <source>A channel address holds no spaces or control characters.</source>
        <translation>Une adresse de canal ne contient ni espaces ni caractères de contrôle.</translation>
    </message>
    <message>
        <source>Quobex does not speak %1:// itself, and the apprise program that would is not installed. Install it (Debian package &quot;apprise&quot;) or use ntfy://, gotify://, json://, mailto:// or tgram://.</source>
        <translation>Quobex ne gère pas %1:// lui-même, et le programme apprise qui le ferait n&apos;est pas installé. Installez-le (paquet Debian « apprise ») ou utilisez ntfy://, gotify://, json://, mailto:// ou tgram://.</translation>
    </message>
    <message>
        <source>A Telegram address is tgram://&lt;bot token&gt;/&lt;chat id&gt;; the bot token (digits, a colon, letters) does not read.</source>
        <translation>Une adresse Telegram s&apos;écrit tgram://&lt;bot token&gt;/&lt;chat id&gt; ; le jeton du bot (chiffres, deux-points, lettres) est illisible.</translation>
    </message>
    <message>
        <source>A Telegram address names at least one chat: tgram://&lt;bot token&gt;/&lt;chat id&gt;.</source>
        <translation>Une adresse Telegram indique au moins une discussion : tgram://&lt;bot token&gt;/&lt;chat id&gt;.</translation>
    </message>
    <message>
        <source>A Telegram chat is a number or an @name.</source>
        <translation>Une discussion Telegram est un nombre ou un @nom.</translation>
    </message>
    <message>
        <source>The port of a channel address is a number from 1 to 65535.</source>
        <translation>Le port d&apos;une adresse de canal est un nombre de 1 à 65535.</translation>
    </message>
    <message>
        <source>The host of the channel address %1 does not read.</source>
        <translation>L&apos;hôte de l&apos;adresse de canal %1 est illisible.</translation>
    </message>
    <message>
        <source>An ntfy address names a topic: ntfy://host[:port]/topic.</source>
        <translation>Une adresse ntfy indique un sujet : ntfy://host[:port]/topic.</translation>
    </message>
    <message>
        <source>An ntfy topic is 1 to 64 letters, digits, &apos;-&apos; or &apos;_&apos;.</source>
        <translation>Un sujet ntfy compte de 1 à 64 lettres, chiffres, &apos;-&apos; ou &apos;_&apos;.</translation>
    </message>
    <message>
        <source>A Gotify address ends in the application&apos;s token: gotify://host[:port]/token.</source>
        <translation>Une adresse Gotify se termine par le jeton de l&apos;application : gotify://host[:port]/token.</translation>
    </message>
    <message>
        <source>The from= of a mail address is not a mail address.</source>
        <translation>Le from= de l&apos;adresse de courrier n&apos;est pas une adresse e-mail.</translation>
    </message>
    <message>
        <source>A recipient of a mail address is not a mail address.</source>
        <translation>Un destinataire de l&apos;adresse de courrier n&apos;est pas une adresse e-mail.</translation>
    </message>
    <message>
        <source>A mail address names whom to write to: mailto://user:password@host?to=...</source>
        <translation>Une adresse de courrier indique à qui écrire : mailto://user:password@host?to=...</translation>
    </message>
    <message>
        <source>The mode= of a mail address is ssl or starttls.</source>
        <translation>Le mode= d&apos;une adresse de courrier vaut ssl ou starttls.</translation>
    </message>
</context>
<context>
    <name>ChannelSender</name>
    <message>
        <source>The service answered with status %1</source>
        <translation>Le service a répondu avec le statut %1</translation>
    </message>
    <message>
        <source>The send was cancelled</source>
        <translation>L&apos;envoi a été annulé</translation>
    </message>
    <message>
        <source>Nothing accepted the connection</source>
        <translation>Personne n&apos;a accepté la connexion</translation>
    </message>
    <message>
        <source>The service did not answer in time</source>
        <translation>Le service n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>The service was not found, or the connection broke unanswered</source>
        <translation>Le service est introuvable, ou la connexion a été coupée sans réponse</translation>
    </message>
    <message>
        <source>The address cannot be sent to</source>
        <translation>Impossible d&apos;envoyer à cette adresse</translation>
    </message>
    <message>
        <source>The service&apos;s answer broke off or was too large</source>
        <translation>La réponse du service a été interrompue ou était trop volumineuse</translation>
    </message>
    <message>
        <source>The send failed</source>
        <translation>L&apos;envoi a échoué</translation>
    </message>
    <message>
        <source>The apprise program is not installed (Debian package &quot;apprise&quot;)</source>
        <translation>Le programme apprise n&apos;est pas installé (paquet Debian « apprise »)</translation>
    </message>
    <message>
        <source>The apprise program could not be started</source>
        <translation>Le programme apprise n&apos;a pas pu être lancé</translation>
    </message>
    <message>
        <source>The apprise program did not end in time</source>
        <translation>Le programme apprise ne s&apos;est pas terminé à temps</translation>
    </message>
    <message>
        <source>The apprise program could not deliver (exit code %1)</source>
        <translation>Le programme apprise n&apos;a pas pu remettre le message (code de sortie %1)</translation>
    </message>
    <message>
        <source>Unknown channel</source>
        <translation>Canal inconnu</translation>
    </message>
</context>
<context>
    <name>ChannelStore</name>
    <message>
        <source>The desktop&apos;s secret store did not answer in time.</source>
        <translation>Le trousseau du bureau n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop.</source>
        <translation>Aucun trousseau ne répond sur ce bureau.</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store refused: %1</source>
        <translation>Le trousseau du bureau a refusé : %1</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The notification channels could not be read: %1</source>
        <translation>Les canaux de notification n&apos;ont pas pu être lus : %1</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop: the channels are kept only while Quobex runs. Choose the file readable only by you to keep them.</source>
        <translation>Aucun trousseau ne répond sur ce bureau : les canaux ne sont conservés que pendant l&apos;exécution de Quobex. Choisissez le fichier lisible par vous seul pour les garder.</translation>
    </message>
    <message>
        <source>The notification channels could not be kept: %1</source>
        <translation>Les canaux de notification n&apos;ont pas pu être conservés : %1</translation>
    </message>
</context>
<context>
    <name>ConnectionTest</name>
    <message>
        <source>Nothing to test: give a region its ID, secret and version, and one of its stores a partner tag.</source>
        <translation>Rien à tester : indiquez pour une région son identifiant, son secret et sa version, et pour l&apos;une de ses boutiques un identifiant partenaire.</translation>
    </message>
    <message>
        <source>%1 answered: the credential works; the test search found nothing.</source>
        <translation>%1 a répondu : les identifiants fonctionnent ; la recherche de test n&apos;a rien trouvé.</translation>
    </message>
    <message>
        <source>%1 answered: the credential works; the test search found %2 product(s).</source>
        <translation>%1 a répondu : les identifiants fonctionnent ; la recherche de test a trouvé %2 produit(s).</translation>
    </message>
</context>
<context>
    <name>Country</name>
    <message>
        <source>United States</source>
        <translation>États-Unis</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Canada</translation>
    </message>
    <message>
        <source>U.K.</source>
        <translation>Royaume-Uni</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Royaume-Uni</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Allemagne</translation>
    </message>
    <message>
        <source>France</source>
        <translation>France</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>Japon</translation>
    </message>
    <message>
        <source>U.S.A.</source>
        <translation>États-Unis</translation>
    </message>
</context>
<context>
    <name>CreatorsAccount</name>
    <message>
        <source>The %1 credential needs its ID, secret and version together.</source>
        <translation>Pour %1, l&apos;identifiant, le secret et la version doivent être indiqués ensemble.</translation>
    </message>
    <message>
        <source>The %1 credential&apos;s version must be 2.%2 or 3.%2.</source>
        <translation>Pour %1, la version doit être 2.%2 ou 3.%2.</translation>
    </message>
    <message>
        <source>The %1 credential&apos;s ID or secret holds spaces or control characters.</source>
        <translation>Pour %1, l&apos;identifiant ou le secret contient des espaces ou des caractères de contrôle.</translation>
    </message>
    <message>
        <source>The partner tag of the %1 store is not a tag.</source>
        <translation>L&apos;identifiant partenaire de la boutique %1 n&apos;est pas valide.</translation>
    </message>
</context>
<context>
    <name>CreatorsFailure</name>
    <message>
        <source>The store did not answer</source>
        <translation>La boutique n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>The store did not answer in time</source>
        <translation>La boutique n&apos;a pas répondu à temps</translation>
    </message>
    <message>
        <source>The store did not accept the credential</source>
        <translation>La boutique n&apos;a pas accepté les identifiants</translation>
    </message>
    <message>
        <source>The store&apos;s sign-in did not answer</source>
        <translation>La connexion de la boutique n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>The store&apos;s sign-in asked to slow down</source>
        <translation>La connexion de la boutique a demandé de ralentir</translation>
    </message>
    <message>
        <source>The store&apos;s sign-in had an error of its own (HTTP status %1)</source>
        <translation>La connexion de la boutique a rencontré sa propre erreur (statut HTTP %1)</translation>
    </message>
    <message>
        <source>The check ran out of time before this request</source>
        <translation>Le temps imparti à la vérification était écoulé avant cette requête</translation>
    </message>
    <message>
        <source>The store refused the credential&apos;s token</source>
        <translation>La boutique a refusé le jeton des identifiants</translation>
    </message>
    <message>
        <source>The store does not let this account use its product API yet: it asks for 10 qualified sales in the last 30 days</source>
        <translation>La boutique ne permet pas encore à ce compte d&apos;utiliser son API produits : elle exige 10 ventes qualifiées au cours des 30 derniers jours</translation>
    </message>
    <message>
        <source>The store refused the request (HTTP status %1)</source>
        <translation>La boutique a refusé la requête (statut HTTP %1)</translation>
    </message>
    <message>
        <source>The store found nothing</source>
        <translation>La boutique n&apos;a rien trouvé</translation>
    </message>
    <message>
        <source>The store kept asking for fewer requests (throttled)</source>
        <translation>La boutique a demandé à plusieurs reprises moins de requêtes (limitation)</translation>
    </message>
    <message>
        <source>The store had an error of its own (HTTP status %1)</source>
        <translation>La boutique a rencontré sa propre erreur (statut HTTP %1)</translation>
    </message>
    <message>
        <source>The store&apos;s reply could not be read</source>
        <translation>La réponse de la boutique est illisible</translation>
    </message>
    <message>
        <source>The store refused its product API to your associate account (AssociateNotEligible). The store opens the API to an account once it has made 10 qualified sales in the last 30 days, and closes it again when the account falls below that. Until then the alerts of the stores reached through your account show as failed checks; the other stores are checked as before.</source>
        <translation>La boutique refuse son API produits à votre compte partenaire (AssociateNotEligible). Elle ouvre l&apos;API à un compte dès qu&apos;il a réalisé 10 ventes qualifiées au cours des 30 derniers jours, et la ferme à nouveau lorsqu&apos;il passe en dessous. D&apos;ici là, les alertes des boutiques atteintes par votre compte apparaissent comme des vérifications échouées ; les autres boutiques sont vérifiées comme avant.</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>Quobex exports (*.json);;All files (*)</source>
        <translation>Exports Quobex (*.json);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Exported %1 alerts and %2 price watches, with the settings, to &quot;%3&quot;.</source>
        <translation>%1 alertes et %2 surveillances de prix ont été exportées, avec les paramètres, vers « %3 ».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>Impossible de lire « %1 » : %2</translation>
    </message>
    <message>
        <source>Imported %1 alerts (%2 were here already) and %3 price watches (%4 were here already)%5.</source>
        <translation>%1 alertes (%2 existaient déjà) et %3 surveillances de prix (%4 existaient déjà) ont été importées%5.</translation>
    </message>
    <message>
        <source>; the settings are the export&apos;s</source>
        <translation> ; les paramètres sont ceux de l&apos;export</translation>
    </message>
    <message>
        <source> The new alerts are checked at the next check.</source>
        <translation> Les nouvelles alertes seront vérifiées lors de la prochaine vérification.</translation>
    </message>
    <message>
        <source>The export&apos;s channels cannot be kept here.</source>
        <translation>Les canaux de l&apos;export ne peuvent pas être conservés ici.</translation>
    </message>
    <message numerus="yes">
        <source>The export holds its %n channel(s) without their secrets: add them again in Notification Settings.</source>
        <translation>
            <numerusform>L&apos;export contient son %n canal sans ses secrets : ajoutez-le à nouveau dans les Paramètres de notification.</numerusform>
            <numerusform>L&apos;export contient ses %n canaux sans leurs secrets : ajoutez-les à nouveau dans les Paramètres de notification.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DataFolderLock</name>
    <message>
        <source>The data folder &quot;%1&quot; cannot be used: Quobex cannot write its lock file there.</source>
        <translation>Le dossier de données « %1 » ne peut pas être utilisé : Quobex ne peut pas y écrire son fichier de verrou.</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (processus %2)</translation>
    </message>
    <message>
        <source>%1 (process %2 on %3)</source>
        <translation>%1 (processus %2 sur %3)</translation>
    </message>
    <message>
        <source>The data folder &quot;%1&quot; is in use by %2. Only one Quobex program can use a data folder at a time; end that one first.</source>
        <translation>Le dossier de données « %1 » est utilisé par %2. Un seul programme Quobex peut utiliser un dossier de données à la fois ; quittez d&apos;abord celui-ci.</translation>
    </message>
</context>
<context>
    <name>DetailsPage</name>
    <message>
        <source>by </source>
        <translation>de </translation>
    </message>
    <message>
        <source>List Price: </source>
        <translation>Prix conseillé : </translation>
    </message>
    <message>
        <source>Price: </source>
        <translation>Prix : </translation>
    </message>
    <message>
        <source>You Save: </source>
        <translation>Économie : </translation>
    </message>
    <message>
        <source>Average Customers Review:</source>
        <translation>Moyenne des avis clients :</translation>
    </message>
    <message>
        <source>Product Detais: </source>
        <translation>Détails du produit : </translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <source>&quot;%1&quot; must be a text</source>
        <translation>« %1 » doit être un texte</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number from %2 to %3</source>
        <translation>« %1 » doit être un nombre entier de %2 à %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be true or false</source>
        <translation>« %1 » doit être true ou false</translation>
    </message>
    <message>
        <source>must be an object</source>
        <translation>doit être un objet</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be kept in the alert files</source>
        <translation>« %1 » ne peut pas être conservé dans les fichiers d&apos;alertes</translation>
    </message>
    <message>
        <source>&quot;filter&quot; must be an object</source>
        <translation>« filter » doit être un objet</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no store Quobex knows</source>
        <translation>« %1 » n&apos;est pas une boutique connue de Quobex</translation>
    </message>
    <message>
        <source>&quot;started&quot; must be a date and time</source>
        <translation>« started » doit être une date et une heure</translation>
    </message>
    <message>
        <source>waits for nothing</source>
        <translation>n&apos;attend rien</translation>
    </message>
    <message>
        <source>The file is larger than an export of Quobex can be.</source>
        <translation>Le fichier est plus volumineux qu&apos;un export de Quobex ne peut l&apos;être.</translation>
    </message>
    <message>
        <source>The file is not an export of Quobex (it is not a JSON object).</source>
        <translation>Le fichier n&apos;est pas un export de Quobex (ce n&apos;est pas un objet JSON).</translation>
    </message>
    <message>
        <source>The file is not an export of Quobex.</source>
        <translation>Le fichier n&apos;est pas un export de Quobex.</translation>
    </message>
    <message>
        <source>The export names no version Quobex can read.</source>
        <translation>L&apos;export n&apos;indique aucune version que Quobex sache lire.</translation>
    </message>
    <message>
        <source>The export was made by a newer Quobex (version %1 of the format; this one reads %2).</source>
        <translation>L&apos;export a été créé par un Quobex plus récent (version %1 du format ; celui-ci lit la %2).</translation>
    </message>
    <message>
        <source>must be a list</source>
        <translation>doit être une liste</translation>
    </message>
    <message>
        <source>alert %1</source>
        <translation>alerte %1</translation>
    </message>
    <message>
        <source>watch %1</source>
        <translation>surveillance %1</translation>
    </message>
    <message>
        <source>The export cannot be read: %1.</source>
        <translation>L&apos;export ne peut pas être lu : %1.</translation>
    </message>
    <message>
        <source>&quot;lowest&quot; must be sinceWatch, 90days or ever</source>
        <translation>« lowest » doit valoir sinceWatch, 90days ou ever</translation>
    </message>
    <message>
        <source>channel %1</source>
        <translation>canal %1</translation>
    </message>
    <message>
        <source>must be an address</source>
        <translation>doit être une adresse</translation>
    </message>
</context>
<context>
    <name>FetchStatus</name>
    <message>
        <source>Fetching results for %1 (%2, %3)</source>
        <translation>Récupération des résultats pour %1 (%2, %3)</translation>
    </message>
    <message>
        <source>Fetching results for %1 (%2)</source>
        <translation>Récupération des résultats pour %1 (%2)</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Prêt.</translation>
    </message>
</context>
<context>
    <name>ItemType</name>
    <message>
        <source>Apparel</source>
        <translation>Vêtements</translation>
    </message>
    <message>
        <source>Baby</source>
        <translation>Bébé</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>Toutes catégories</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>Livres</translation>
    </message>
    <message>
        <source>Classical</source>
        <translation>Musique classique</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>DigitalMusic</source>
        <translation>Musique numérique</translation>
    </message>
    <message>
        <source>Electronics</source>
        <translation>High-tech</translation>
    </message>
    <message>
        <source>GourmetFood</source>
        <translation>Épicerie fine</translation>
    </message>
    <message>
        <source>HealthPersonalCare</source>
        <translation>Hygiène et santé</translation>
    </message>
    <message>
        <source>Jewelry</source>
        <translation>Bijoux</translation>
    </message>
    <message>
        <source>Kitchen</source>
        <translation>Cuisine</translation>
    </message>
    <message>
        <source>Magazines</source>
        <translation>Magazines</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Divers</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>MusicTracks</source>
        <translation>Titres musicaux</translation>
    </message>
    <message>
        <source>MusicalInstruments</source>
        <translation>Instruments de musique</translation>
    </message>
    <message>
        <source>OfficeProducts</source>
        <translation>Fournitures de bureau</translation>
    </message>
    <message>
        <source>OutdoorLiving</source>
        <translation>Jardin et plein air</translation>
    </message>
    <message>
        <source>PCHardware</source>
        <translation>Matériel informatique</translation>
    </message>
    <message>
        <source>PetSupplies</source>
        <translation>Animalerie</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Restaurants</source>
        <translation>Restaurants</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Logiciels</translation>
    </message>
    <message>
        <source>SportingGoods</source>
        <translation>Sports</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Bricolage</translation>
    </message>
    <message>
        <source>Toys</source>
        <translation>Jouets</translation>
    </message>
    <message>
        <source>VHS</source>
        <translation>VHS</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>VideoGames</source>
        <translation>Jeux vidéo</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>Téléphonie mobile</translation>
    </message>
    <message>
        <source>WirelessAccessories</source>
        <translation>Accessoires de téléphonie</translation>
    </message>
</context>
<context>
    <name>ItemsFile</name>
    <message>
        <source>A text is too long for the items file.</source>
        <translation>Un texte est trop long pour le fichier des produits.</translation>
    </message>
    <message>
        <source>The alert tree is too large for the items file.</source>
        <translation>L&apos;arborescence des alertes est trop grande pour le fichier des produits.</translation>
    </message>
    <message>
        <source>Cannot move the unreadable file &quot;%1&quot; aside to &quot;%2&quot;. %3</source>
        <translation>Impossible de mettre de côté le fichier illisible « %1 » sous « %2 ». %3</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Quobex: 1 new product</source>
        <translation>Quobex : 1 nouveau produit</translation>
    </message>
    <message>
        <source>Quobex: %1 new products</source>
        <translation>Quobex : %1 nouveaux produits</translation>
    </message>
    <message>
        <source> during the quiet hours</source>
        <translation> pendant les heures de silence</translation>
    </message>
</context>
<context>
    <name>Minisign</name>
    <message>
        <source>The updater&apos;s public key is not a minisign key.</source>
        <translation>La clé publique du programme de mise à jour n&apos;est pas une clé minisign.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (too long).</source>
        <translation>Le fichier de signature du programme d&apos;installation est mal formé (trop long).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (it must have four lines).</source>
        <translation>Le fichier de signature du programme d&apos;installation est mal formé (il doit compter quatre lignes).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (no untrusted comment).</source>
        <translation>Le fichier de signature du programme d&apos;installation est mal formé (pas de « untrusted comment »).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (the signature line).</source>
        <translation>Le fichier de signature du programme d&apos;installation est mal formé (la ligne de signature).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature is of the legacy kind, which is not accepted (sign with a current minisign, without -l).</source>
        <translation>La signature du programme d&apos;installation est de l&apos;ancien type, qui n&apos;est pas accepté (signez avec un minisign actuel, sans -l).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature uses an unknown algorithm.</source>
        <translation>La signature du programme d&apos;installation utilise un algorithme inconnu.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (no trusted comment).</source>
        <translation>Le fichier de signature du programme d&apos;installation est mal formé (pas de « trusted comment »).</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (the global signature line).</source>
        <translation>Le fichier de signature du programme d&apos;installation est mal formé (la ligne de signature globale).</translation>
    </message>
    <message>
        <source>The signature check could not start.</source>
        <translation>La vérification de la signature n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>The installer was signed with another key.</source>
        <translation>Le programme d&apos;installation a été signé avec une autre clé.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature does not match it.</source>
        <translation>La signature ne correspond pas au programme d&apos;installation.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature comment has been altered.</source>
        <translation>Le commentaire de signature du programme d&apos;installation a été modifié.</translation>
    </message>
    <message>
        <source>The downloaded installer cannot be read.</source>
        <translation>Le programme d&apos;installation téléchargé ne peut pas être lu.</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Quobex: test</source>
        <translation>Quobex : test</translation>
    </message>
    <message>
        <source>This channel will tell you what Quobex finds.</source>
        <translation>Ce canal vous dira ce que Quobex trouve.</translation>
    </message>
    <message>
        <source>The messages waiting for the notification channels could not be read (%1).</source>
        <translation>Les messages en attente pour les canaux de notification n&apos;ont pas pu être lus (%1).</translation>
    </message>
    <message>
        <source>The channel %1 is left out: %2</source>
        <translation>Le canal %1 est ignoré : %2</translation>
    </message>
    <message>
        <source>A message to %1 could not be delivered for a day and has been dropped: &quot;%2&quot;%3</source>
        <translation>Un message pour %1 n&apos;a pas pu être remis pendant une journée et a été abandonné : « %2 »%3</translation>
    </message>
    <message>
        <source>The messages for the notification channels could not be written down: %1</source>
        <translation>Les messages destinés aux canaux de notification n&apos;ont pas pu être enregistrés : %1</translation>
    </message>
    <message>
        <source>What the quiet hours hold could not be written down: %1</source>
        <translation>Ce qui est retenu pendant les heures de silence n&apos;a pas pu être enregistré : %1</translation>
    </message>
</context>
<context>
    <name>PriceHistory</name>
    <message>
        <source>The price history &quot;%1&quot; could not be opened: %2.</source>
        <translation>L&apos;historique des prix « %1 » n&apos;a pas pu être ouvert : %2.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; could not be read: %2.</source>
        <translation>L&apos;historique des prix « %1 » n&apos;a pas pu être lu : %2.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; could not be prepared: %2.</source>
        <translation>L&apos;historique des prix « %1 » n&apos;a pas pu être préparé : %2.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; could not be written: %2.</source>
        <translation>L&apos;historique des prix « %1 » n&apos;a pas pu être écrit : %2.</translation>
    </message>
    <message>
        <source>The prices of this check could not be recorded in &quot;%1&quot;: the disk is full.</source>
        <translation>Les prix de cette vérification n&apos;ont pas pu être enregistrés dans « %1 » : le disque est plein.</translation>
    </message>
    <message>
        <source>The prices of this check could not be recorded in &quot;%1&quot;: the file or its folder cannot be written.</source>
        <translation>Les prix de cette vérification n&apos;ont pas pu être enregistrés dans « %1 » : le fichier ou son dossier n&apos;est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be opened: %2.</source>
        <translation>L&apos;historique des prix « %1 » ne peut pas être ouvert : %2.</translation>
    </message>
    <message>
        <source>The prices of this check could not be recorded in &quot;%1&quot;: the disk refused the write (%2).</source>
        <translation>Les prix de cette vérification n&apos;ont pas pu être enregistrés dans « %1 » : le disque a refusé l&apos;écriture (%2).</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be opened: its folder does not exist.</source>
        <translation>L&apos;historique des prix « %1 » ne peut pas être ouvert : son dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be made: %2.</source>
        <translation>L&apos;historique des prix « %1 » ne peut pas être créé : %2.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be opened: Qt&apos;s SQLite driver (Debian package libqt6sql6-sqlite) is missing.</source>
        <translation>L&apos;historique des prix « %1 » ne peut pas être ouvert : le pilote SQLite de Qt (paquet Debian libqt6sql6-sqlite) est absent.</translation>
    </message>
    <message>
        <source>The price history in &quot;%1&quot; could not be read. The file has been kept as &quot;%2&quot;; a new price history has been started.</source>
        <translation>L&apos;historique des prix dans « %1 » n&apos;a pas pu être lu. Le fichier a été conservé sous « %2 » ; un nouvel historique des prix a été commencé.</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be started anew.</source>
        <translation>L&apos;historique des prix « %1 » ne peut pas être recommencé.</translation>
    </message>
</context>
<context>
    <name>PriceSection</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 le %2</translation>
    </message>
    <message>
        <source>%1 since %2</source>
        <translation>%1 depuis le %2</translation>
    </message>
    <message>
        <source>Price History</source>
        <translation>Historique des prix</translation>
    </message>
    <message>
        <source>Price history</source>
        <translation>Historique des prix</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>Le plus bas</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Le plus haut</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Actuel</translation>
    </message>
</context>
<context>
    <name>PriceWatch</name>
    <message>
        <source>at or below your target of %1: %2</source>
        <translation>au niveau ou en dessous de votre objectif de %1 : %2</translation>
    </message>
    <message>
        <source>%1 % below %2: %3</source>
        <translation>%1 % sous %2 : %3</translation>
    </message>
    <message>
        <source>lowest since the watch began</source>
        <translation>le plus bas depuis le début de la surveillance</translation>
    </message>
    <message>
        <source>lowest in 90 days</source>
        <translation>le plus bas depuis 90 jours</translation>
    </message>
    <message>
        <source>lowest ever recorded here</source>
        <translation>le plus bas jamais enregistré ici</translation>
    </message>
    <message>
        <source>%1: %2, was %3</source>
        <translation>%1 : %2, avant %3</translation>
    </message>
    <message>
        <source>%1 % below its 90-day average of %2: %3</source>
        <translation>%1 % sous sa moyenne sur 90 jours de %2 : %3</translation>
    </message>
    <message>
        <source>back in stock at %1</source>
        <translation>de retour en stock à %1</translation>
    </message>
    <message>
        <source>back in stock</source>
        <translation>de retour en stock</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossible de créer le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Impossible d&apos;écrire le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>The desktop&apos;s secret store did not answer in time.</source>
        <translation>Le trousseau du bureau n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop: %1</source>
        <translation>Aucun trousseau ne répond sur ce bureau : %1</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store refused: %1</source>
        <translation>Le trousseau du bureau a refusé : %1</translation>
    </message>
    <message>
        <source>%1 is not a plain file: its secrets are not read.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire : ses secrets ne sont pas lus.</translation>
    </message>
    <message>
        <source>%1 belongs to another user: its secrets are not read.</source>
        <translation>%1 appartient à un autre utilisateur : ses secrets ne sont pas lus.</translation>
    </message>
    <message>
        <source>%1 can be read or written by others: its secrets are not read.</source>
        <translation>%1 peut être lu ou modifié par d&apos;autres : ses secrets ne sont pas lus.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The secret holds a line break.</source>
        <translation>Le secret contient un saut de ligne.</translation>
    </message>
    <message>
        <source> The store&apos;s secrets are kept only while Quobex runs; choose to keep them in a file readable only by you to keep them across starts.</source>
        <translation> Les secrets de la boutique ne sont conservés que pendant l&apos;exécution de Quobex ; choisissez de les conserver dans un fichier lisible par vous seul pour les garder d&apos;un démarrage à l&apos;autre.</translation>
    </message>
</context>
<context>
    <name>SpecialFolders</name>
    <message>
        <source>it cannot be made</source>
        <translation>il ne peut pas être créé</translation>
    </message>
    <message>
        <source>it is a symbolic link, not a folder</source>
        <translation>c&apos;est un lien symbolique, pas un dossier</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>ce n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>il appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>d&apos;autres utilisateurs peuvent y écrire</translation>
    </message>
    <message>
        <source>it cannot be closed to other users</source>
        <translation>il ne peut pas être fermé aux autres utilisateurs</translation>
    </message>
    <message>
        <source>Error creating config folder: </source>
        <translation>Erreur lors de la création du dossier de configuration : </translation>
    </message>
    <message>
        <source>The folder %1 is not used: %2.</source>
        <translation>Le dossier %1 n&apos;est pas utilisé : %2.</translation>
    </message>
</context>
<context>
    <name>TextList</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossible d&apos;ouvrir le fichier « %1 ». %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Impossible de lire le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>TreeDisplay</name>
    <message>
        <source> - %1 new, %2 unread</source>
        <translation> – %1 nouveaux, %2 non lus</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>A new version of Quobex is available. Do you want to download and install it now?</source>
        <translation>Une nouvelle version de Quobex est disponible. Voulez-vous la télécharger et l&apos;installer maintenant ?</translation>
    </message>
    <message>
        <source>Quobex could not start the updater: </source>
        <translation>Quobex n&apos;a pas pu lancer le programme de mise à jour : </translation>
    </message>
</context>
<context>
    <name>platform::ui::WebView</name>
    <message>
        <source>The page is nested too deeply to be shown</source>
        <translation>La page est trop profondément imbriquée pour être affichée</translation>
    </message>
    <message>
        <source>The page could not be read</source>
        <translation>La page est illisible</translation>
    </message>
    <message>
        <source>The page %1 could not be loaded: %2</source>
        <translation>Impossible de charger la page %1 : %2</translation>
    </message>
</context>
<context>
    <name>quobex::AlertFilterFields</name>
    <message>
        <source>any</source>
        <translation>indifférent</translation>
    </message>
    <message>
        <source>Highest &amp;price:</source>
        <translation>Prix ma&amp;ximal :</translation>
    </message>
    <message>
        <source>Least &amp;saving (%):</source>
        <translation>É&amp;conomie minimale (%) :</translation>
    </message>
    <message>
        <source>Least &amp;rating (stars):</source>
        <translation>&amp;Note minimale (étoiles) :</translation>
    </message>
</context>
<context>
    <name>quobex::LatestAlertsGrid</name>
    <message>
        <source>No alerts yet.</source>
        <translation>Aucune alerte pour l&apos;instant.</translation>
    </message>
</context>
<context>
    <name>quobex::ProductDetails</name>
    <message>
        <source>No web browser could be started. Open this address in one yourself (Ctrl+C copies this message):
</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé. Ouvrez vous-même cette adresse dans un navigateur (Ctrl+C copie ce message) :
</translation>
    </message>
</context>
<context>
    <name>quobex::Program</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Une erreur inconnue s&apos;est produite.</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmAddAlert</name>
    <message>
        <source>Add Alert</source>
        <translation>Ajouter une alerte</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Ann&amp;uler</translation>
    </message>
    <message>
        <source>&amp;Keyword(s):</source>
        <translation>&amp;Mots-clés :</translation>
    </message>
    <message>
        <source>&amp;Item Type:</source>
        <translation>&amp;Type d&apos;article :</translation>
    </message>
    <message>
        <source>&amp;Localization:</source>
        <translation>&amp;Pays :</translation>
    </message>
    <message>
        <source>Error creating config folder: </source>
        <translation>Erreur lors de la création du dossier de configuration : </translation>
    </message>
    <message>
        <source>These characters cannot be kept in an alert: %1. Please leave them out.</source>
        <translation>Ces caractères ne peuvent pas être conservés dans une alerte : %1. Veuillez les retirer.</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmAlertFilters</name>
    <message>
        <source>Alert Filters</source>
        <translation>Filtres de l&apos;alerte</translation>
    </message>
    <message>
        <source>Announce a product of &quot;%1&quot; (%2, %3) only when its offer is good enough:</source>
        <translation>Signaler un produit de « %1 » (%2, %3) seulement si son offre est assez intéressante :</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Ann&amp;uler</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmMainForm</name>
    <message>
        <source>Error creating config folder: </source>
        <translation>Erreur lors de la création du dossier de configuration : </translation>
    </message>
    <message>
        <source>Quobex %1 - Current Alerts</source>
        <translation>Quobex %1 – Alertes en cours</translation>
    </message>
    <message>
        <source>Quobex Alert</source>
        <translation>Alerte Quobex</translation>
    </message>
    <message>
        <source>No alert selected for delete.</source>
        <translation>Aucune alerte sélectionnée pour la suppression.</translation>
    </message>
    <message>
        <source>Please select an alert, not a category.</source>
        <translation>Veuillez sélectionner une alerte, pas une catégorie.</translation>
    </message>
    <message>
        <source>Please select a keyword alert.</source>
        <translation>Veuillez sélectionner une alerte par mot-clé.</translation>
    </message>
    <message>
        <source>Please select a product.</source>
        <translation>Veuillez sélectionner un produit.</translation>
    </message>
    <message>
        <source>Current Alerts</source>
        <translation>Alertes en cours</translation>
    </message>
    <message>
        <source>&amp;Add Alert</source>
        <translation>&amp;Ajouter une alerte</translation>
    </message>
    <message>
        <source>Right click to add an alert</source>
        <translation>Clic droit pour ajouter une alerte</translation>
    </message>
    <message>
        <source>&amp;Tell A Friend</source>
        <translation>&amp;Recommander à un ami</translation>
    </message>
    <message>
        <source>&amp;Contact Quobex Software</source>
        <translation>&amp;Contacter Quobex Software</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>&amp;More Info</source>
        <translation>&amp;Plus d&apos;infos</translation>
    </message>
    <message>
        <source>&amp;Watch Price...</source>
        <translation>&amp;Surveiller le prix…</translation>
    </message>
    <message>
        <source>Latest alerts</source>
        <translation>Dernières alertes</translation>
    </message>
    <message>
        <source>Current alerts</source>
        <translation>Alertes en cours</translation>
    </message>
    <message>
        <source>Product details</source>
        <translation>Détails du produit</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>A warning mark in the tree shows which alerts, and why.</source>
        <translation>Un signe d&apos;avertissement dans l&apos;arborescence indique quelles alertes et pourquoi.</translation>
    </message>
    <message>
        <source>&amp;Quobex</source>
        <translation>&amp;Quobex</translation>
    </message>
    <message>
        <source>&amp;Show Current Alerts</source>
        <translation>&amp;Afficher les alertes en cours</translation>
    </message>
    <message>
        <source>Check &amp;Alerts Now</source>
        <translation>&amp;Vérifier les alertes maintenant</translation>
    </message>
    <message>
        <source>Check For &amp;Updates</source>
        <translation>Rechercher des &amp;mises à jour</translation>
    </message>
    <message>
        <source>&amp;Notification Settings</source>
        <translation>Paramètres de &amp;notification</translation>
    </message>
    <message>
        <source>Store A&amp;ccount…</source>
        <translation>&amp;Compte de la boutique…</translation>
    </message>
    <message>
        <source>Exp&amp;ort…</source>
        <translation>E&amp;xporter…</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>&amp;Importer…</translation>
    </message>
    <message>
        <source>Send Usage &amp;Ping</source>
        <translation>Envoyer les statistiques d&apos;&amp;utilisation</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Delete A&amp;lert</source>
        <translation>Supprimer l&apos;a&amp;lerte</translation>
    </message>
    <message>
        <source>&amp;Delete Entry</source>
        <translation>Supprimer l&apos;&amp;entrée</translation>
    </message>
    <message>
        <source>Alert &amp;Filters...</source>
        <translation>&amp;Filtres de l&apos;alerte…</translation>
    </message>
    <message>
        <source>&amp;Stop Watching</source>
        <translation>A&amp;rrêter la surveillance</translation>
    </message>
    <message>
        <source>More Info</source>
        <translation>Plus d&apos;infos</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmSettings</name>
    <message>
        <source>Notification Settings</source>
        <translation>Paramètres de notification</translation>
    </message>
    <message>
        <source>Play &amp;sound when new alerts are available</source>
        <translation>Jouer un &amp;son à l&apos;arrivée de nouvelles alertes</translation>
    </message>
    <message>
        <source>Show &amp;baloon when new alerts are available</source>
        <translation>Afficher une &amp;bulle à l&apos;arrivée de nouvelles alertes</translation>
    </message>
    <message>
        <source>Show alerts &amp;window when new alerts are available</source>
        <translation>Afficher la &amp;fenêtre des alertes à l&apos;arrivée de nouvelles alertes</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Ann&amp;uler</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualisation</translation>
    </message>
    <message>
        <source>Check for new alerts &amp;every</source>
        <translation>Vérifier les nouvelles alertes &amp;toutes les</translation>
    </message>
    <message>
        <source>hours.</source>
        <translation>heures.</translation>
    </message>
    <message>
        <source>Keep &amp;latest</source>
        <translation>Conserver les &amp;dernières</translation>
    </message>
    <message>
        <source>alerts.</source>
        <translation>alertes.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Lan&amp;guage:</source>
        <translation>&amp;Langue :</translation>
    </message>
    <message>
        <source>(from the next start)</source>
        <translation>(au prochain démarrage)</translation>
    </message>
    <message>
        <source>Quiet hours</source>
        <translation>Heures de silence</translation>
    </message>
    <message>
        <source>&amp;Quiet from</source>
        <translation>S&amp;ilence de</translation>
    </message>
    <message>
        <source>until</source>
        <translation>à</translation>
    </message>
    <message>
        <source>Channels (phone, mail, webhook)</source>
        <translation>Canaux (téléphone, e-mail, webhook)</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>T&amp;ester</translation>
    </message>
    <message>
        <source>QUOBEX_NOTIFY_URLS sets the channels of this run.</source>
        <translation>QUOBEX_NOTIFY_URLS définit les canaux de cette exécution.</translation>
    </message>
    <message>
        <source>Test: sent.</source>
        <translation>Test : envoyé.</translation>
    </message>
    <message>
        <source>Test: not delivered: %1.</source>
        <translation>Test : non remis : %1.</translation>
    </message>
    <message>
        <source>  -  failed %1: %2</source>
        <translation>  –  échec le %1 : %2</translation>
    </message>
    <message>
        <source>  -  delivered %1</source>
        <translation>  –  remis le %1</translation>
    </message>
    <message>
        <source> (%1 waiting)</source>
        <translation> (%1 en attente)</translation>
    </message>
    <message>
        <source>Added %1; OK keeps it.</source>
        <translation>%1 ajouté ; OK le conserve.</translation>
    </message>
    <message>
        <source>Choose a channel, or type an address, to test.</source>
        <translation>Choisissez un canal ou saisissez une adresse pour tester.</translation>
    </message>
    <message>
        <source>Test: sending to %1 ...</source>
        <translation>Test : envoi à %1…</translation>
    </message>
    <message>
        <source>Keep the addresses in a file only &amp;I can read</source>
        <translation>Conserver les adresses dans un fichier lisible par &amp;moi seul</translation>
    </message>
    <message>
        <source>The channels cannot be kept in this window.</source>
        <translation>Les canaux ne peuvent pas être conservés dans cette fenêtre.</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmStoreAccount</name>
    <message>
        <source>&amp;North America</source>
        <translation>Amérique du &amp;Nord</translation>
    </message>
    <message>
        <source>&amp;Europe</source>
        <translation>&amp;Europe</translation>
    </message>
    <message>
        <source>&amp;Far East</source>
        <translation>E&amp;xtrême-Orient</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>Amérique du Nord</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>Europe</translation>
    </message>
    <message>
        <source>Far East</source>
        <translation>Extrême-Orient</translation>
    </message>
    <message>
        <source>&amp;United States</source>
        <translation>États-Un&amp;is</translation>
    </message>
    <message>
        <source>&amp;Canada</source>
        <translation>&amp;Canada</translation>
    </message>
    <message>
        <source>United &amp;Kingdom</source>
        <translation>&amp;Royaume-Uni</translation>
    </message>
    <message>
        <source>&amp;Germany</source>
        <translation>&amp;Allemagne</translation>
    </message>
    <message>
        <source>F&amp;rance</source>
        <translation>&amp;France</translation>
    </message>
    <message>
        <source>&amp;Japan</source>
        <translation>&amp;Japon</translation>
    </message>
    <message>
        <source>Store Account</source>
        <translation>Compte de la boutique</translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation>Identifiants</translation>
    </message>
    <message>
        <source>Credential ID</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>Secret</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>%1 credential ID</source>
        <translation>Identifiant %1</translation>
    </message>
    <message>
        <source>%1 secret</source>
        <translation>Secret %1</translation>
    </message>
    <message>
        <source>%1 version</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>2.%1 or 3.%1</source>
        <translation>2.%1 ou 3.%1</translation>
    </message>
    <message>
        <source>Keep the secrets in a file readable only by &amp;me, not in the desktop&apos;s secret store</source>
        <translation>Conserver les secrets dans un fichier lisible par &amp;moi seul, et non dans le trousseau du bureau</translation>
    </message>
    <message>
        <source>Partner tags</source>
        <translation>Identifiants partenaire</translation>
    </message>
    <message>
        <source>%1 partner tag</source>
        <translation>Identifiant partenaire %1</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>&amp;Tester la connexion</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>Ann&amp;uler</translation>
    </message>
    <message>
        <source>set by %1</source>
        <translation>défini par %1</translation>
    </message>
    <message>
        <source>%1 (set by %2)</source>
        <translation>%1 (défini par %2)</translation>
    </message>
    <message>
        <source>%1 is set: it is used instead of what is stored here.</source>
        <translation>%1 est défini : il remplace ce qui est enregistré ici.</translation>
    </message>
    <message>
        <source>Quobex was started with %1 set: it is used instead of what is stored here.</source>
        <translation>Quobex a été lancé avec %1 défini : il remplace ce qui est enregistré ici.</translation>
    </message>
    <message>
        <source>Quobex was started with %1 set: they are used instead of what is stored here.</source>
        <translation>Quobex a été lancé avec %1 définis : ils remplacent ce qui est enregistré ici.</translation>
    </message>
    <message>
        <source>Asking the store ...</source>
        <translation>Interrogation de la boutique…</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmWatchPrice</name>
    <message>
        <source>Watch Price</source>
        <translation>Surveiller le prix</translation>
    </message>
    <message>
        <source>Tell me when &quot;%1&quot; gets here:</source>
        <translation>Me prévenir quand « %1 » atteint :</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>When it is &amp;back in stock</source>
        <translation>Quand il est de nouveau en &amp;stock</translation>
    </message>
    <message>
        <source>&amp;Target price:</source>
        <translation>Prix &amp;cible :</translation>
    </message>
    <message>
        <source>&amp;Drop since now (%):</source>
        <translation>&amp;Baisse depuis maintenant (%) :</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Ann&amp;uler</translation>
    </message>
    <message>
        <source>This product cannot be watched.</source>
        <translation>Ce produit ne peut pas être surveillé.</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>since the watch began</source>
        <translation>depuis le début de la surveillance</translation>
    </message>
    <message>
        <source>in the last 90 days</source>
        <translation>sur les 90 derniers jours</translation>
    </message>
    <message>
        <source>ever recorded here</source>
        <translation>depuis le début de l&apos;historique</translation>
    </message>
    <message>
        <source>A new &amp;lowest price:</source>
        <translation>&amp;Nouveau prix le plus bas :</translation>
    </message>
    <message>
        <source>Below its 90-day &amp;average (%):</source>
        <translation>Sous la &amp;moyenne sur 90 jours (%) :</translation>
    </message>
    <message>
        <source>Give a target price, a drop in percent, a lowest price, a percentage below the average or back in stock.</source>
        <translation>Indiquez un prix cible, une baisse en pourcentage, un prix le plus bas, un pourcentage sous la moyenne ou le retour en stock.</translation>
    </message>
    <message>
        <source>A percentage must be a whole number from 1 to 99.</source>
        <translation>Un pourcentage doit être un nombre entier de 1 à 99.</translation>
    </message>
</context>
<context>
    <name>quobex::UpdateFlow</name>
    <message>
        <source>This copy of Quobex cannot update itself: it was built without the key that checks an update.</source>
        <translation>Cette copie de Quobex ne peut pas se mettre à jour : elle a été compilée sans la clé qui vérifie les mises à jour.</translation>
    </message>
    <message>
        <source>You have the latest version of Quobex (%1).</source>
        <translation>Vous disposez de la dernière version de Quobex (%1).</translation>
    </message>
    <message>
        <source>Quobex could not find out whether a new version is available. Please try again later.</source>
        <translation>Quobex n&apos;a pas pu déterminer si une nouvelle version est disponible. Veuillez réessayer plus tard.</translation>
    </message>
</context>
<context>
    <name>updater::InstallerDownload</name>
    <message>
        <source>This updater has no key to check the installer&apos;s signature with.</source>
        <translation>Ce programme de mise à jour n&apos;a pas de clé pour vérifier la signature du programme d&apos;installation.</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>Impossible de créer %1 : %2</translation>
    </message>
    <message>
        <source>The installer&apos;s signature could not be fetched: </source>
        <translation>Impossible de récupérer la signature du programme d&apos;installation : </translation>
    </message>
    <message>
        <source>The download did not end within the limit of %1 minutes and was given up.</source>
        <translation>Le téléchargement ne s&apos;est pas terminé dans la limite de %1 minutes et a été abandonné.</translation>
    </message>
    <message>
        <source>The installer&apos;s signature names no version, so it may be an older one.</source>
        <translation>La signature du programme d&apos;installation n&apos;indique aucune version : il pourrait s&apos;agir d&apos;une version plus ancienne.</translation>
    </message>
    <message>
        <source>The installer is version %1, which is not later than this version (%2).</source>
        <translation>Le programme d&apos;installation est en version %1, qui n&apos;est pas plus récente que cette version (%2).</translation>
    </message>
    <message>
        <source>Cannot make a folder for starting the installer in %1.</source>
        <translation>Impossible de créer dans %1 un dossier pour lancer le programme d&apos;installation.</translation>
    </message>
    <message>
        <source>Cannot replace %1.</source>
        <translation>Impossible de remplacer %1.</translation>
    </message>
    <message>
        <source>Cannot write the downloaded installer: %1</source>
        <translation>Impossible d&apos;écrire le programme d&apos;installation téléchargé : %1</translation>
    </message>
    <message>
        <source>The installer arrived incomplete.</source>
        <translation>Le programme d&apos;installation est arrivé incomplet.</translation>
    </message>
</context>
<context>
    <name>updater::ProgressDisplay</name>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 Ko/s</translation>
    </message>
    <message>
        <source>Downloading %1 bytes</source>
        <translation>Téléchargement de %1 octets</translation>
    </message>
</context>
<context>
    <name>updater::TfrmMainForm</name>
    <message>
        <source>Elapsed:</source>
        <translation>Écoulé :</translation>
    </message>
    <message>
        <source>Remaining:</source>
        <translation>Restant :</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Initialisation…</translation>
    </message>
    <message>
        <source>Quobex Updater could not start the installer: </source>
        <translation>La mise à jour de Quobex n&apos;a pas pu lancer le programme d&apos;installation : </translation>
    </message>
    <message>
        <source>Update failed:<byte value="xd"/>
%1<byte value="xd"/>
Please run this updater again!</source>
        <translation>La mise à jour a échoué :<byte value="xd"/>
%1<byte value="xd"/>
Veuillez relancer la mise à jour.</translation>
    </message>
    <message>
        <source>Quobex Updater</source>
        <translation>Mise à jour de Quobex</translation>
    </message>
    <message>
        <source>Changes in this version</source>
        <translation>Nouveautés de cette version</translation>
    </message>
</context>
</TS>
