<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AlertChecks</name>
    <message>
        <source>The store did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The store answered with HTTP status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The store did not answer in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The store&apos;s web service reported an error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The store&apos;s reply could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 for %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last check failed (%1): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last good check: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No good check yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Last check ended </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Every alert was checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
1 alert failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
%1 alerts failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 alert could not be checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 alerts could not be checked</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlertFilterFields</name>
    <message>
        <source>any</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest &amp;price:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Least &amp;saving (%):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Least &amp;rating (stars):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AlertWorkspace</name>
    <message>
        <source>The store account cannot be used as it is: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading keyword list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving current alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading current alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The found products in &quot;%1&quot; could not be read. The file has been kept as &quot;%2&quot;; Quobex starts with no found products.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot start checking the alerts: the system did not start another thread. The next check tries again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving Results...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Country</name>
    <message>
        <source>United States</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U.S.A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U.K.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Germany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>France</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>Quobex exports (*.json);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported %1 alerts and %2 price watches, with the settings, to &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1 alerts (%2 were here already) and %3 price watches (%4 were here already)%5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; the settings are the export&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The new alerts are checked at the next check.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailsPage</name>
    <message>
        <source>by </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Price: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You Save: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Customers Review:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Detais: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FetchStatus</name>
    <message>
        <source>Fetching results for %1 (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching results for %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemType</name>
    <message>
        <source>Apparel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Books</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Classical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DigitalMusic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Electronics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GourmetFood</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HealthPersonalCare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jewelry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kitchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magazines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MusicTracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MusicalInstruments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OfficeProducts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OutdoorLiving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCHardware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PetSupplies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restaurants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SportingGoods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VHS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VideoGames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WirelessAccessories</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LatestAlertsGrid</name>
    <message>
        <source>No alerts yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PriceSection</name>
    <message>
        <source>%1 on %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 since %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Price history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductDetails</name>
    <message>
        <source>No web browser could be started. Open this address in one yourself (Ctrl+C copies this message):
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAddAlert</name>
    <message>
        <source>Add Alert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keyword(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Item Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Localization:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error creating config folder: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These characters cannot be kept in an alert: %1. Please leave them out.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAlertFilters</name>
    <message>
        <source>Alert Filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Announce a product of &quot;%1&quot; (%2, %3) only when its offer is good enough:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmMainForm</name>
    <message>
        <source>Error creating config folder: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quobex %1 - Current Alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quobex Alert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No alert selected for delete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an alert, not a category.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a keyword alert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a product.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Alert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right click to add an alert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tell A Friend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contact Quobex Software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;More Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Watch Price...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A warning mark in the tree shows which alerts, and why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quobex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show Current Alerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check &amp;Alerts Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check For &amp;Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Notification Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store A&amp;ccount…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exp&amp;ort…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Usage &amp;Ping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete A&amp;lert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert &amp;Filters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop Watching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaining:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quobex Updater could not start the installer: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed:<byte value="xd"/>
%1<byte value="xd"/>
Please run this updater again!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmStoreAccount</name>
    <message>
        <source>Store Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credential ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 credential ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 secret</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.%1 or 3.%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the secrets in a file readable only by &amp;me, not in the desktop&apos;s secret store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partner tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 partner tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set by %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (set by %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is set: it is used instead of what is stored here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quobex was started with %1 set: it is used instead of what is stored here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quobex was started with %1 set: they are used instead of what is stored here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asking the store ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TreeDisplay</name>
    <message>
        <source> - %1 new, %2 unread</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of Quobex is available. Do you want to download and install it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quobex could not start the updater: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateFlow</name>
    <message>
        <source>This copy of Quobex cannot update itself: it was built without the key that checks an update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have the latest version of Quobex (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quobex could not find out whether a new version is available. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebView</name>
    <message>
        <source>The page is nested too deeply to be shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page %1 could not be loaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quobex::Program</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quobex::TfrmStoreAccount</name>
    <message>
        <source>&amp;North America</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Europe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Far East</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>North America</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Europe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Far East</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;United States</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Canada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>United &amp;Kingdom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Germany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;rance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Japan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>updater::InstallerDownload</name>
    <message>
        <source>This updater has no key to check the installer&apos;s signature with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer&apos;s signature could not be fetched: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download did not end within the limit of %1 minutes and was given up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer&apos;s signature names no version, so it may be an older one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer is version %1, which is not later than this version (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot make a folder for starting the installer in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot replace %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>updater::ProgressDisplay</name>
    <message>
        <source>%1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>updater::TfrmMainForm</name>
    <message>
        <source>Quobex Updater</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
