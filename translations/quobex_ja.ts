<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>AlertChecks</name>
    <message>
        <source>The store did not answer</source>
        <translation>ストアから応答がありませんでした</translation>
    </message>
    <message>
        <source>The store answered with HTTP status %1</source>
        <translation>ストアが HTTP ステータス %1 を返しました</translation>
    </message>
    <message>
        <source>The store did not answer in time</source>
        <translation>ストアの応答が時間内にありませんでした</translation>
    </message>
    <message>
        <source>The store&apos;s web service reported an error</source>
        <translation>ストアの Web サービスがエラーを報告しました</translation>
    </message>
    <message>
        <source>The store&apos;s reply could not be read</source>
        <translation>ストアの応答を読み取れませんでした</translation>
    </message>
    <message>
        <source>%1 for %2</source>
        <translation>%2: %1</translation>
    </message>
    <message>
        <source>Last check failed (%1): %2</source>
        <translation>前回のチェックに失敗しました (%1): %2</translation>
    </message>
    <message>
        <source>Last good check: </source>
        <translation>最後に成功したチェック: </translation>
    </message>
    <message>
        <source>No good check yet.</source>
        <translation>成功したチェックはまだありません。</translation>
    </message>
    <message>
        <source>
Last check ended </source>
        <translation>
前回のチェック終了: </translation>
    </message>
    <message>
        <source>
Every alert was checked.</source>
        <translation>
すべてのアラートをチェックしました。</translation>
    </message>
    <message>
        <source>
1 alert failed.</source>
        <translation>
1 件のアラートが失敗しました。</translation>
    </message>
    <message>
        <source>
%1 alerts failed.</source>
        <translation>
%1 件のアラートが失敗しました。</translation>
    </message>
    <message>
        <source>1 alert could not be checked</source>
        <translation>1 件のアラートをチェックできませんでした</translation>
    </message>
    <message>
        <source>%1 alerts could not be checked</source>
        <translation>%1 件のアラートをチェックできませんでした</translation>
    </message>
</context>
<context>
    <name>AlertFilters</name>
    <message>
        <source>The highest price must be a whole number, such as 1500.</source>
        <translation>上限価格は 1500 のような整数で指定してください。</translation>
    </message>
    <message>
        <source>The highest price must be an amount such as 12.50.</source>
        <translation>上限価格は 12.50 のような金額で指定してください。</translation>
    </message>
    <message>
        <source>The least saving must be a whole percentage from 0 to 100.</source>
        <translation>最低割引率は 0 から 100 までの整数で指定してください。</translation>
    </message>
    <message>
        <source>The least rating must be a number of stars from 0 to 5, such as 4.5.</source>
        <translation>最低評価は 4.5 のように 0 から 5 までの星の数で指定してください。</translation>
    </message>
    <message>
        <source>The target price must be a whole number, such as 1500.</source>
        <translation>目標価格は 1500 のような整数で指定してください。</translation>
    </message>
    <message>
        <source>The target price must be an amount such as 12.50.</source>
        <translation>目標価格は 12.50 のような金額で指定してください。</translation>
    </message>
    <message>
        <source>The drop must be a whole percentage from 1 to 99.</source>
        <translation>値下がり率は 1 から 99 までの整数で指定してください。</translation>
    </message>
    <message>
        <source>The percentage below the average must be a whole number from 1 to 99.</source>
        <translation>平均からの下落率は 1 から 99 までの整数で指定してください。</translation>
    </message>
    <message>
        <source>Give a target price, a drop in percent, a lowest price, a percentage below the average or back in stock.</source>
        <translation>目標価格、値下がり率、最安値、平均からの下落率、在庫復活のいずれかを指定してください。</translation>
    </message>
</context>
<context>
    <name>AlertWorkspace</name>
    <message>
        <source>The store account cannot be used as it is: </source>
        <translation>このストアアカウントはこのままでは使えません: </translation>
    </message>
    <message>
        <source>Loading keyword list</source>
        <translation>キーワード一覧を読み込んでいます</translation>
    </message>
    <message>
        <source>Saving results</source>
        <translation>結果を保存しています</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Saving current alerts</source>
        <translation>現在のアラートを保存しています</translation>
    </message>
    <message>
        <source>Loading current alerts</source>
        <translation>現在のアラートを読み込んでいます</translation>
    </message>
    <message>
        <source>The found products in &quot;%1&quot; could not be read. The file has been kept as &quot;%2&quot;; Quobex starts with no found products.</source>
        <translation>「%1」の検出済み商品を読み取れませんでした。ファイルは「%2」として保存しました。Quobex は検出済み商品なしで起動します。</translation>
    </message>
    <message>
        <source>Cannot start checking the alerts: the system did not start another thread. The next check tries again.</source>
        <translation>アラートのチェックを開始できません: システムが新しいスレッドを開始しませんでした。次回のチェックで再試行します。</translation>
    </message>
    <message>
        <source>Saving Results...</source>
        <translation>結果を保存しています...</translation>
    </message>
</context>
<context>
    <name>ChannelAddress</name>
    <message>
        <source>(an address that does not read)</source>
        <translation>(読み取れないアドレス)</translation>
    </message>
    <message>
        <source>This is not a channel address: it has no scheme such as ntfy:// or mailto://.</source>
        <translation>チャンネルのアドレスではありません。ntfy:// や mailto:// のようなスキームがありません。</translation>
    </message>
    <message>
        <source>A channel address holds no spaces or control characters.</source>
        <translation>チャンネルのアドレスに空白文字や制御文字は使えません。</translation>
    </message>
    <message>
        <source>Quobex does not speak %1:// itself, and the apprise program that would is not installed. Install it (Debian package &quot;apprise&quot;) or use ntfy://, gotify://, json://, mailto:// or tgram://.</source>
        <translation>Quobex は %1:// に対応しておらず、対応する apprise プログラムもインストールされていません。apprise (Debian パッケージ「apprise」) をインストールするか、ntfy://、gotify://、json://、mailto://、tgram:// を使ってください。</translation>
    </message>
    <message>
        <source>A Telegram address is tgram://&lt;bot token&gt;/&lt;chat id&gt;; the bot token (digits, a colon, letters) does not read.</source>
        <translation>Telegram のアドレスは tgram://&lt;bot token&gt;/&lt;chat id&gt; です。ボットのトークン (数字、コロン、英字) を読み取れません。</translation>
    </message>
    <message>
        <source>A Telegram address names at least one chat: tgram://&lt;bot token&gt;/&lt;chat id&gt;.</source>
        <translation>Telegram のアドレスには少なくとも 1 つのチャットを指定します: tgram://&lt;bot token&gt;/&lt;chat id&gt;。</translation>
    </message>
    <message>
        <source>A Telegram chat is a number or an @name.</source>
        <translation>Telegram のチャットは数字か @名前 です。</translation>
    </message>
    <message>
        <source>The port of a channel address is a number from 1 to 65535.</source>
        <translation>チャンネルのアドレスのポートは 1 から 65535 までの数字です。</translation>
    </message>
    <message>
        <source>The host of the channel address %1 does not read.</source>
        <translation>チャンネルのアドレス %1 のホストを読み取れません。</translation>
    </message>
    <message>
        <source>An ntfy address names a topic: ntfy://host[:port]/topic.</source>
        <translation>ntfy のアドレスにはトピックを指定します: ntfy://host[:port]/topic。</translation>
    </message>
    <message>
        <source>An ntfy topic is 1 to 64 letters, digits, &apos;-&apos; or &apos;_&apos;.</source>
        <translation>ntfy のトピックは 1 から 64 文字の英字、数字、&apos;-&apos;、&apos;_&apos; です。</translation>
    </message>
    <message>
        <source>A Gotify address ends in the application&apos;s token: gotify://host[:port]/token.</source>
        <translation>Gotify のアドレスはアプリケーションのトークンで終わります: gotify://host[:port]/token。</translation>
    </message>
    <message>
        <source>The from= of a mail address is not a mail address.</source>
        <translation>メールのアドレスの from= がメールアドレスではありません。</translation>
    </message>
    <message>
        <source>A recipient of a mail address is not a mail address.</source>
        <translation>メールのアドレスの宛先にメールアドレスではないものがあります。</translation>
    </message>
    <message>
        <source>A mail address names whom to write to: mailto://user:password@host?to=...</source>
        <translation>メールのアドレスには宛先を指定します: mailto://user:password@host?to=...</translation>
    </message>
    <message>
        <source>The mode= of a mail address is ssl or starttls.</source>
        <translation>メールのアドレスの mode= は ssl か starttls です。</translation>
    </message>
</context>
<context>
    <name>ChannelSender</name>
    <message>
        <source>The service answered with status %1</source>
        <translation>サービスがステータス %1 を返しました</translation>
    </message>
    <message>
        <source>The send was cancelled</source>
        <translation>送信は取り消されました</translation>
    </message>
    <message>
        <source>Nothing accepted the connection</source>
        <translation>接続を受け付ける相手がいませんでした</translation>
    </message>
    <message>
        <source>The service did not answer in time</source>
        <translation>サービスの応答が時間内にありませんでした</translation>
    </message>
    <message>
        <source>The service was not found, or the connection broke unanswered</source>
        <translation>サービスが見つからないか、応答のないまま接続が切れました</translation>
    </message>
    <message>
        <source>The address cannot be sent to</source>
        <translation>このアドレスには送信できません</translation>
    </message>
    <message>
        <source>The service&apos;s answer broke off or was too large</source>
        <translation>サービスの応答が途中で切れたか、大きすぎました</translation>
    </message>
    <message>
        <source>The send failed</source>
        <translation>送信に失敗しました</translation>
    </message>
    <message>
        <source>The apprise program is not installed (Debian package &quot;apprise&quot;)</source>
        <translation>apprise プログラムがインストールされていません (Debian パッケージ「apprise」)</translation>
    </message>
    <message>
        <source>The apprise program could not be started</source>
        <translation>apprise プログラムを起動できませんでした</translation>
    </message>
    <message>
        <source>The apprise program did not end in time</source>
        <translation>apprise プログラムが時間内に終了しませんでした</translation>
    </message>
    <message>
        <source>The apprise program could not deliver (exit code %1)</source>
        <translation>apprise プログラムが配信できませんでした (終了コード %1)</translation>
    </message>
    <message>
        <source>Unknown channel</source>
        <translation>不明なチャンネル</translation>
    </message>
</context>
<context>
    <name>ChannelStore</name>
    <message>
        <source>The desktop&apos;s secret store did not answer in time.</source>
        <translation>デスクトップのキーリングが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop.</source>
        <translation>このデスクトップでは応答するキーリングがありません。</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store refused: %1</source>
        <translation>デスクトップのキーリングが拒否しました: %1</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>The notification channels could not be read: %1</source>
        <translation>通知チャンネルを読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop: the channels are kept only while Quobex runs. Choose the file readable only by you to keep them.</source>
        <translation>このデスクトップでは応答するキーリングがないため、チャンネルは Quobex の実行中だけ保持されます。保持するには、自分だけが読めるファイルを選択してください。</translation>
    </message>
    <message>
        <source>The notification channels could not be kept: %1</source>
        <translation>通知チャンネルを保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>ConnectionTest</name>
    <message>
        <source>Nothing to test: give a region its ID, secret and version, and one of its stores a partner tag.</source>
        <translation>テストするものがありません。いずれかの地域に ID、シークレット、バージョンを、その地域のストアの 1 つにパートナータグを入力してください。</translation>
    </message>
    <message>
        <source>%1 answered: the credential works; the test search found nothing.</source>
        <translation>%1 が応答しました。認証情報は有効です。テスト検索では何も見つかりませんでした。</translation>
    </message>
    <message>
        <source>%1 answered: the credential works; the test search found %2 product(s).</source>
        <translation>%1 が応答しました。認証情報は有効です。テスト検索で %2 件の商品が見つかりました。</translation>
    </message>
</context>
<context>
    <name>Country</name>
    <message>
        <source>United States</source>
        <translation>アメリカ合衆国</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>カナダ</translation>
    </message>
    <message>
        <source>U.K.</source>
        <translation>イギリス</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>イギリス</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>ドイツ</translation>
    </message>
    <message>
        <source>France</source>
        <translation>フランス</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>日本</translation>
    </message>
    <message>
        <source>U.S.A.</source>
        <translation>アメリカ</translation>
    </message>
</context>
<context>
    <name>CreatorsAccount</name>
    <message>
        <source>The %1 credential needs its ID, secret and version together.</source>
        <translation>%1 の認証情報には ID、シークレット、バージョンをすべて指定する必要があります。</translation>
    </message>
    <message>
        <source>The %1 credential&apos;s version must be 2.%2 or 3.%2.</source>
        <translation>%1 の認証情報のバージョンは 2.%2 または 3.%2 でなければなりません。</translation>
    </message>
    <message>
        <source>The %1 credential&apos;s ID or secret holds spaces or control characters.</source>
        <translation>%1 の認証情報の ID またはシークレットに空白文字か制御文字が含まれています。</translation>
    </message>
    <message>
        <source>The partner tag of the %1 store is not a tag.</source>
        <translation>ストア %1 のパートナータグが正しいタグではありません。</translation>
    </message>
</context>
<context>
    <name>CreatorsFailure</name>
    <message>
        <source>The store did not answer</source>
        <translation>ストアから応答がありませんでした</translation>
    </message>
    <message>
        <source>The store did not answer in time</source>
        <translation>ストアの応答が時間内にありませんでした</translation>
    </message>
    <message>
        <source>The store did not accept the credential</source>
        <translation>ストアが認証情報を受け付けませんでした</translation>
    </message>
    <message>
        <source>The store&apos;s sign-in did not answer</source>
        <translation>ストアのサインインから応答がありませんでした</translation>
    </message>
    <message>
        <source>The store&apos;s sign-in asked to slow down</source>
        <translation>ストアのサインインから間隔を空けるよう求められました</translation>
    </message>
    <message>
        <source>The store&apos;s sign-in had an error of its own (HTTP status %1)</source>
        <translation>ストアのサインイン側でエラーが発生しました (HTTP ステータス %1)</translation>
    </message>
    <message>
        <source>The check ran out of time before this request</source>
        <translation>このリクエストの前にチェックの制限時間を過ぎました</translation>
    </message>
    <message>
        <source>The store refused the credential&apos;s token</source>
        <translation>ストアが認証情報のトークンを拒否しました</translation>
    </message>
    <message>
        <source>The store does not let this account use its product API yet: it asks for 10 qualified sales in the last 30 days</source>
        <translation>ストアはこのアカウントにまだ商品 API の利用を認めていません。過去 30 日間に 10 件の適格な売上が必要です</translation>
    </message>
    <message>
        <source>The store refused the request (HTTP status %1)</source>
        <translation>ストアがリクエストを拒否しました (HTTP ステータス %1)</translation>
    </message>
    <message>
        <source>The store found nothing</source>
        <translation>ストアでは何も見つかりませんでした</translation>
    </message>
    <message>
        <source>The store kept asking for fewer requests (throttled)</source>
        <translation>ストアからリクエストを減らすよう繰り返し求められました (スロットリング)</translation>
    </message>
    <message>
        <source>The store had an error of its own (HTTP status %1)</source>
        <translation>ストア側でエラーが発生しました (HTTP ステータス %1)</translation>
    </message>
    <message>
        <source>The store&apos;s reply could not be read</source>
        <translation>ストアの応答を読み取れませんでした</translation>
    </message>
    <message>
        <source>The store refused its product API to your associate account (AssociateNotEligible). The store opens the API to an account once it has made 10 qualified sales in the last 30 days, and closes it again when the account falls below that. Until then the alerts of the stores reached through your account show as failed checks; the other stores are checked as before.</source>
        <translation>ストアはあなたのアソシエイトアカウントに商品 API の利用を認めていません (AssociateNotEligible)。ストアは過去 30 日間に 10 件の適格な売上があったアカウントに API を開放し、それを下回ると再び閉じます。それまでは、このアカウントを通じて接続するストアのアラートはチェック失敗と表示されます。その他のストアはこれまでどおりチェックされます。</translation>
    </message>
</context>
<context>
    <name>DataExchange</name>
    <message>
        <source>Quobex exports (*.json);;All files (*)</source>
        <translation>Quobex エクスポート (*.json);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Exported %1 alerts and %2 price watches, with the settings, to &quot;%3&quot;.</source>
        <translation>%1 件のアラートと %2 件の価格ウォッチを設定とともに「%3」へエクスポートしました。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>「%1」を読み取れません: %2</translation>
    </message>
    <message>
        <source>Imported %1 alerts (%2 were here already) and %3 price watches (%4 were here already)%5.</source>
        <translation>%1 件のアラート (既存 %2 件) と %3 件の価格ウォッチ (既存 %4 件) をインポートしました%5。</translation>
    </message>
    <message>
        <source>; the settings are the export&apos;s</source>
        <translation>。設定はエクスポート時のものになりました</translation>
    </message>
    <message>
        <source> The new alerts are checked at the next check.</source>
        <translation>新しいアラートは次回のチェックで確認されます。</translation>
    </message>
    <message>
        <source>The export&apos;s channels cannot be kept here.</source>
        <translation>エクスポートのチャンネルはここでは保存できません。</translation>
    </message>
    <message numerus="yes">
        <source>The export holds its %n channel(s) without their secrets: add them again in Notification Settings.</source>
        <translation>
            <numerusform>エクスポートには %n 件のチャンネルが秘密情報なしで含まれています。通知の設定で追加し直してください。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DataFolderLock</name>
    <message>
        <source>The data folder &quot;%1&quot; cannot be used: Quobex cannot write its lock file there.</source>
        <translation>データフォルダー「%1」は使用できません。Quobex がロックファイルを書き込めません。</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (プロセス %2)</translation>
    </message>
    <message>
        <source>%1 (process %2 on %3)</source>
        <translation>%1 (%3 のプロセス %2)</translation>
    </message>
    <message>
        <source>The data folder &quot;%1&quot; is in use by %2. Only one Quobex program can use a data folder at a time; end that one first.</source>
        <translation>データフォルダー「%1」は %2 が使用中です。1 つのデータフォルダーを同時に使用できる Quobex のプログラムは 1 つだけです。先にそちらを終了してください。</translation>
    </message>
</context>
<context>
    <name>DetailsPage</name>
    <message>
        <source>by </source>
        <translation>著者: </translation>
    </message>
    <message>
        <source>List Price: </source>
        <translation>参考価格: </translation>
    </message>
    <message>
        <source>Price: </source>
        <translation>価格: </translation>
    </message>
    <message>
        <source>You Save: </source>
        <translation>割引: </translation>
    </message>
    <message>
        <source>Average Customers Review:</source>
        <translation>カスタマーレビュー平均:</translation>
    </message>
    <message>
        <source>Product Detais: </source>
        <translation>商品の詳細: </translation>
    </message>
</context>
<context>
    <name>Exchange</name>
    <message>
        <source>&quot;%1&quot; must be a text</source>
        <translation>「%1」はテキストでなければなりません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number from %2 to %3</source>
        <translation>「%1」は %2 から %3 までの整数でなければなりません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be true or false</source>
        <translation>「%1」は true または false でなければなりません</translation>
    </message>
    <message>
        <source>must be an object</source>
        <translation>オブジェクトでなければなりません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be kept in the alert files</source>
        <translation>「%1」はアラートファイルに保存できません</translation>
    </message>
    <message>
        <source>&quot;filter&quot; must be an object</source>
        <translation>「filter」はオブジェクトでなければなりません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no store Quobex knows</source>
        <translation>「%1」は Quobex が知らないストアです</translation>
    </message>
    <message>
        <source>&quot;started&quot; must be a date and time</source>
        <translation>「started」は日時でなければなりません</translation>
    </message>
    <message>
        <source>waits for nothing</source>
        <translation>待つ条件がありません</translation>
    </message>
    <message>
        <source>The file is larger than an export of Quobex can be.</source>
        <translation>このファイルは Quobex のエクスポートとしては大きすぎます。</translation>
    </message>
    <message>
        <source>The file is not an export of Quobex (it is not a JSON object).</source>
        <translation>このファイルは Quobex のエクスポートではありません (JSON オブジェクトではありません)。</translation>
    </message>
    <message>
        <source>The file is not an export of Quobex.</source>
        <translation>このファイルは Quobex のエクスポートではありません。</translation>
    </message>
    <message>
        <source>The export names no version Quobex can read.</source>
        <translation>このエクスポートには Quobex が読めるバージョンが記されていません。</translation>
    </message>
    <message>
        <source>The export was made by a newer Quobex (version %1 of the format; this one reads %2).</source>
        <translation>このエクスポートは新しい Quobex で作成されています (形式のバージョン %1、この Quobex が読めるのは %2)。</translation>
    </message>
    <message>
        <source>must be a list</source>
        <translation>リストでなければなりません</translation>
    </message>
    <message>
        <source>alert %1</source>
        <translation>アラート %1</translation>
    </message>
    <message>
        <source>watch %1</source>
        <translation>価格ウォッチ %1</translation>
    </message>
    <message>
        <source>The export cannot be read: %1.</source>
        <translation>エクスポートを読み込めません: %1。</translation>
    </message>
    <message>
        <source>&quot;lowest&quot; must be sinceWatch, 90days or ever</source>
        <translation>&quot;lowest&quot; は sinceWatch、90days、ever のいずれかでなければなりません</translation>
    </message>
    <message>
        <source>channel %1</source>
        <translation>チャンネル %1</translation>
    </message>
    <message>
        <source>must be an address</source>
        <translation>アドレスでなければなりません</translation>
    </message>
</context>
<context>
    <name>FetchStatus</name>
    <message>
        <source>Fetching results for %1 (%2, %3)</source>
        <translation>%1 の結果を取得しています (%2, %3)</translation>
    </message>
    <message>
        <source>Fetching results for %1 (%2)</source>
        <translation>%1 の結果を取得しています (%2)</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>準備完了。</translation>
    </message>
</context>
<context>
    <name>ItemType</name>
    <message>
        <source>Apparel</source>
        <translation>アパレル</translation>
    </message>
    <message>
        <source>Baby</source>
        <translation>ベビー</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>すべてのカテゴリー</translation>
    </message>
    <message>
        <source>Books</source>
        <translation>本</translation>
    </message>
    <message>
        <source>Classical</source>
        <translation>クラシック</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>DigitalMusic</source>
        <translation>デジタルミュージック</translation>
    </message>
    <message>
        <source>Electronics</source>
        <translation>家電</translation>
    </message>
    <message>
        <source>GourmetFood</source>
        <translation>グルメ食品</translation>
    </message>
    <message>
        <source>HealthPersonalCare</source>
        <translation>ヘルスケア</translation>
    </message>
    <message>
        <source>Jewelry</source>
        <translation>ジュエリー</translation>
    </message>
    <message>
        <source>Kitchen</source>
        <translation>キッチン</translation>
    </message>
    <message>
        <source>Magazines</source>
        <translation>雑誌</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>ミュージック</translation>
    </message>
    <message>
        <source>MusicTracks</source>
        <translation>楽曲</translation>
    </message>
    <message>
        <source>MusicalInstruments</source>
        <translation>楽器</translation>
    </message>
    <message>
        <source>OfficeProducts</source>
        <translation>文房具・オフィス用品</translation>
    </message>
    <message>
        <source>OutdoorLiving</source>
        <translation>アウトドア</translation>
    </message>
    <message>
        <source>PCHardware</source>
        <translation>パソコン</translation>
    </message>
    <message>
        <source>PetSupplies</source>
        <translation>ペット用品</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Restaurants</source>
        <translation>レストラン</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>ソフトウェア</translation>
    </message>
    <message>
        <source>SportingGoods</source>
        <translation>スポーツ</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Toys</source>
        <translation>おもちゃ</translation>
    </message>
    <message>
        <source>VHS</source>
        <translation>VHS</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>ビデオ</translation>
    </message>
    <message>
        <source>VideoGames</source>
        <translation>ゲーム</translation>
    </message>
    <message>
        <source>Wireless</source>
        <translation>携帯電話</translation>
    </message>
    <message>
        <source>WirelessAccessories</source>
        <translation>携帯電話アクセサリー</translation>
    </message>
</context>
<context>
    <name>ItemsFile</name>
    <message>
        <source>A text is too long for the items file.</source>
        <translation>商品ファイルに保存するにはテキストが長すぎます。</translation>
    </message>
    <message>
        <source>The alert tree is too large for the items file.</source>
        <translation>商品ファイルに保存するにはアラートのツリーが大きすぎます。</translation>
    </message>
    <message>
        <source>Cannot move the unreadable file &quot;%1&quot; aside to &quot;%2&quot;. %3</source>
        <translation>読み取れないファイル「%1」を「%2」に退避できません。%3</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Quobex: 1 new product</source>
        <translation>Quobex: 新しい商品 1 件</translation>
    </message>
    <message>
        <source>Quobex: %1 new products</source>
        <translation>Quobex: 新しい商品 %1 件</translation>
    </message>
    <message>
        <source> during the quiet hours</source>
        <translation> (サイレント時間中)</translation>
    </message>
</context>
<context>
    <name>Minisign</name>
    <message>
        <source>The updater&apos;s public key is not a minisign key.</source>
        <translation>アップデーターの公開鍵は minisign の鍵ではありません。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (too long).</source>
        <translation>インストーラーの署名ファイルの形式が正しくありません (長すぎます)。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (it must have four lines).</source>
        <translation>インストーラーの署名ファイルの形式が正しくありません (4 行でなければなりません)。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (no untrusted comment).</source>
        <translation>インストーラーの署名ファイルの形式が正しくありません (untrusted comment がありません)。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (the signature line).</source>
        <translation>インストーラーの署名ファイルの形式が正しくありません (署名の行)。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature is of the legacy kind, which is not accepted (sign with a current minisign, without -l).</source>
        <translation>インストーラーの署名は受け付けられない旧形式です (現行の minisign で -l を付けずに署名してください)。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature uses an unknown algorithm.</source>
        <translation>インストーラーの署名に不明なアルゴリズムが使われています。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (no trusted comment).</source>
        <translation>インストーラーの署名ファイルの形式が正しくありません (trusted comment がありません)。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature file is malformed (the global signature line).</source>
        <translation>インストーラーの署名ファイルの形式が正しくありません (グローバル署名の行)。</translation>
    </message>
    <message>
        <source>The signature check could not start.</source>
        <translation>署名の検証を開始できませんでした。</translation>
    </message>
    <message>
        <source>The installer was signed with another key.</source>
        <translation>インストーラーは別の鍵で署名されています。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature does not match it.</source>
        <translation>インストーラーと署名が一致しません。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature comment has been altered.</source>
        <translation>インストーラーの署名コメントが改変されています。</translation>
    </message>
    <message>
        <source>The downloaded installer cannot be read.</source>
        <translation>ダウンロードしたインストーラーを読み取れません。</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>Quobex: test</source>
        <translation>Quobex: テスト</translation>
    </message>
    <message>
        <source>This channel will tell you what Quobex finds.</source>
        <translation>このチャンネルで Quobex が見つけたものをお知らせします。</translation>
    </message>
    <message>
        <source>The messages waiting for the notification channels could not be read (%1).</source>
        <translation>通知チャンネルへの送信待ちメッセージを読み込めませんでした (%1)。</translation>
    </message>
    <message>
        <source>The channel %1 is left out: %2</source>
        <translation>チャンネル %1 は使用しません: %2</translation>
    </message>
    <message>
        <source>A message to %1 could not be delivered for a day and has been dropped: &quot;%2&quot;%3</source>
        <translation>%1 へのメッセージを 1 日配信できなかったため破棄しました:「%2」%3</translation>
    </message>
    <message>
        <source>The messages for the notification channels could not be written down: %1</source>
        <translation>通知チャンネル宛てのメッセージを保存できませんでした: %1</translation>
    </message>
    <message>
        <source>What the quiet hours hold could not be written down: %1</source>
        <translation>サイレント時間中に保留している内容を保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>PriceHistory</name>
    <message>
        <source>The price history &quot;%1&quot; could not be opened: %2.</source>
        <translation>価格の推移「%1」を開けませんでした: %2。</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; could not be read: %2.</source>
        <translation>価格の推移「%1」を読み取れませんでした: %2。</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; could not be prepared: %2.</source>
        <translation>価格の推移「%1」を準備できませんでした: %2。</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; could not be written: %2.</source>
        <translation>価格の推移「%1」に書き込めませんでした: %2。</translation>
    </message>
    <message>
        <source>The prices of this check could not be recorded in &quot;%1&quot;: the disk is full.</source>
        <translation>今回のチェックの価格を「%1」に記録できませんでした。ディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>The prices of this check could not be recorded in &quot;%1&quot;: the file or its folder cannot be written.</source>
        <translation>今回のチェックの価格を「%1」に記録できませんでした。ファイルまたはそのフォルダーに書き込めません。</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be opened: %2.</source>
        <translation>価格の推移「%1」を開けません: %2。</translation>
    </message>
    <message>
        <source>The prices of this check could not be recorded in &quot;%1&quot;: the disk refused the write (%2).</source>
        <translation>今回のチェックの価格を「%1」に記録できませんでした。ディスクが書き込みを拒否しました (%2)。</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be opened: its folder does not exist.</source>
        <translation>価格の推移「%1」を開けません。フォルダーが存在しません。</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be made: %2.</source>
        <translation>価格の推移「%1」を作成できません: %2。</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be opened: Qt&apos;s SQLite driver (Debian package libqt6sql6-sqlite) is missing.</source>
        <translation>価格の推移「%1」を開けません。Qt の SQLite ドライバー (Debian パッケージ libqt6sql6-sqlite) がありません。</translation>
    </message>
    <message>
        <source>The price history in &quot;%1&quot; could not be read. The file has been kept as &quot;%2&quot;; a new price history has been started.</source>
        <translation>「%1」の価格の推移を読み取れませんでした。ファイルは「%2」として保存し、新しい価格の推移を開始しました。</translation>
    </message>
    <message>
        <source>The price history &quot;%1&quot; cannot be started anew.</source>
        <translation>価格の推移「%1」を新たに開始できません。</translation>
    </message>
</context>
<context>
    <name>PriceSection</name>
    <message>
        <source>%1 on %2</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 since %2</source>
        <translation>%1 (%2 から)</translation>
    </message>
    <message>
        <source>Price History</source>
        <translation>価格の推移</translation>
    </message>
    <message>
        <source>Price history</source>
        <translation>価格の推移</translation>
    </message>
    <message>
        <source>Lowest</source>
        <translation>最安値</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>最高値</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>現在</translation>
    </message>
</context>
<context>
    <name>PriceWatch</name>
    <message>
        <source>at or below your target of %1: %2</source>
        <translation>目標価格 %1 以下: %2</translation>
    </message>
    <message>
        <source>%1 % below %2: %3</source>
        <translation>%2 から %1 % 下落: %3</translation>
    </message>
    <message>
        <source>lowest since the watch began</source>
        <translation>ウォッチ開始以来の最安値</translation>
    </message>
    <message>
        <source>lowest in 90 days</source>
        <translation>過去 90 日間の最安値</translation>
    </message>
    <message>
        <source>lowest ever recorded here</source>
        <translation>記録開始以来の最安値</translation>
    </message>
    <message>
        <source>%1: %2, was %3</source>
        <translation>%1: %2 (以前は %3)</translation>
    </message>
    <message>
        <source>%1 % below its 90-day average of %2: %3</source>
        <translation>90 日平均 %2 から %1 % 下落: %3</translation>
    </message>
    <message>
        <source>back in stock at %1</source>
        <translation>%1 で在庫復活</translation>
    </message>
    <message>
        <source>back in stock</source>
        <translation>在庫復活</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」を作成できません。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」に書き込めません。%2</translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>The desktop&apos;s secret store did not answer in time.</source>
        <translation>デスクトップのキーリングが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>No secret store answers on this desktop: %1</source>
        <translation>このデスクトップでは応答するキーリングがありません: %1</translation>
    </message>
    <message>
        <source>The desktop&apos;s secret store refused: %1</source>
        <translation>デスクトップのキーリングが拒否しました: %1</translation>
    </message>
    <message>
        <source>%1 is not a plain file: its secrets are not read.</source>
        <translation>%1 は通常のファイルではないため、シークレットを読み込みません。</translation>
    </message>
    <message>
        <source>%1 belongs to another user: its secrets are not read.</source>
        <translation>%1 は別のユーザーの所有であるため、シークレットを読み込みません。</translation>
    </message>
    <message>
        <source>%1 can be read or written by others: its secrets are not read.</source>
        <translation>%1 は他のユーザーが読み書きできるため、シークレットを読み込みません。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>The secret holds a line break.</source>
        <translation>シークレットに改行が含まれています。</translation>
    </message>
    <message>
        <source> The store&apos;s secrets are kept only while Quobex runs; choose to keep them in a file readable only by you to keep them across starts.</source>
        <translation>ストアのシークレットは Quobex の実行中だけ保持されます。次回の起動後も保持するには、自分だけが読めるファイルに保存するよう選択してください。</translation>
    </message>
</context>
<context>
    <name>SpecialFolders</name>
    <message>
        <source>it cannot be made</source>
        <translation>作成できません</translation>
    </message>
    <message>
        <source>it is a symbolic link, not a folder</source>
        <translation>フォルダーではなくシンボリックリンクです</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>フォルダーではありません</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>別のユーザーの所有です</translation>
    </message>
    <message>
        <source>other users can write to it</source>
        <translation>他のユーザーが書き込めます</translation>
    </message>
    <message>
        <source>it cannot be closed to other users</source>
        <translation>他のユーザーからのアクセスを閉じられません</translation>
    </message>
    <message>
        <source>Error creating config folder: </source>
        <translation>設定フォルダーを作成できませんでした: </translation>
    </message>
    <message>
        <source>The folder %1 is not used: %2.</source>
        <translation>フォルダー %1 は使用しません: %2。</translation>
    </message>
</context>
<context>
    <name>TextList</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」を開けません。%2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」を読み込めません。%2</translation>
    </message>
</context>
<context>
    <name>TreeDisplay</name>
    <message>
        <source> - %1 new, %2 unread</source>
        <translation> - 新着 %1 件、未読 %2 件</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>A new version of Quobex is available. Do you want to download and install it now?</source>
        <translation>Quobex の新しいバージョンがあります。今すぐダウンロードしてインストールしますか?</translation>
    </message>
    <message>
        <source>Quobex could not start the updater: </source>
        <translation>Quobex はアップデーターを起動できませんでした: </translation>
    </message>
</context>
<context>
    <name>platform::ui::WebView</name>
    <message>
        <source>The page is nested too deeply to be shown</source>
        <translation>ページの入れ子が深すぎるため表示できません</translation>
    </message>
    <message>
        <source>The page could not be read</source>
        <translation>ページを読み取れませんでした</translation>
    </message>
    <message>
        <source>The page %1 could not be loaded: %2</source>
        <translation>ページ %1 を読み込めませんでした: %2</translation>
    </message>
</context>
<context>
    <name>quobex::AlertFilterFields</name>
    <message>
        <source>any</source>
        <translation>指定なし</translation>
    </message>
    <message>
        <source>Highest &amp;price:</source>
        <translation>上限価格(&amp;P):</translation>
    </message>
    <message>
        <source>Least &amp;saving (%):</source>
        <translation>最低割引率 (%)(&amp;S):</translation>
    </message>
    <message>
        <source>Least &amp;rating (stars):</source>
        <translation>最低評価 (星)(&amp;R):</translation>
    </message>
</context>
<context>
    <name>quobex::LatestAlertsGrid</name>
    <message>
        <source>No alerts yet.</source>
        <translation>アラートはまだありません。</translation>
    </message>
</context>
<context>
    <name>quobex::ProductDetails</name>
    <message>
        <source>No web browser could be started. Open this address in one yourself (Ctrl+C copies this message):
</source>
        <translation>Web ブラウザーを起動できませんでした。このアドレスをブラウザーで開いてください (Ctrl+C でこのメッセージをコピーできます):
</translation>
    </message>
</context>
<context>
    <name>quobex::Program</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>不明なエラーが発生しました。</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmAddAlert</name>
    <message>
        <source>Add Alert</source>
        <translation>アラートの追加</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Keyword(s):</source>
        <translation>キーワード(&amp;K):</translation>
    </message>
    <message>
        <source>&amp;Item Type:</source>
        <translation>カテゴリー(&amp;I):</translation>
    </message>
    <message>
        <source>&amp;Localization:</source>
        <translation>ストア(&amp;L):</translation>
    </message>
    <message>
        <source>Error creating config folder: </source>
        <translation>設定フォルダーを作成できませんでした: </translation>
    </message>
    <message>
        <source>These characters cannot be kept in an alert: %1. Please leave them out.</source>
        <translation>次の文字はアラートに保存できません: %1。これらの文字を除いてください。</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmAlertFilters</name>
    <message>
        <source>Alert Filters</source>
        <translation>アラートのフィルター</translation>
    </message>
    <message>
        <source>Announce a product of &quot;%1&quot; (%2, %3) only when its offer is good enough:</source>
        <translation>「%1」(%2, %3) の商品は、次の条件を満たす場合のみ通知します:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmMainForm</name>
    <message>
        <source>Error creating config folder: </source>
        <translation>設定フォルダーを作成できませんでした: </translation>
    </message>
    <message>
        <source>Quobex %1 - Current Alerts</source>
        <translation>Quobex %1 - 現在のアラート</translation>
    </message>
    <message>
        <source>Quobex Alert</source>
        <translation>Quobex アラート</translation>
    </message>
    <message>
        <source>No alert selected for delete.</source>
        <translation>削除するアラートが選択されていません。</translation>
    </message>
    <message>
        <source>Please select an alert, not a category.</source>
        <translation>カテゴリーではなくアラートを選択してください。</translation>
    </message>
    <message>
        <source>Please select a keyword alert.</source>
        <translation>キーワードのアラートを選択してください。</translation>
    </message>
    <message>
        <source>Please select a product.</source>
        <translation>商品を選択してください。</translation>
    </message>
    <message>
        <source>Current Alerts</source>
        <translation>現在のアラート</translation>
    </message>
    <message>
        <source>&amp;Add Alert</source>
        <translation>アラートの追加(&amp;A)</translation>
    </message>
    <message>
        <source>Right click to add an alert</source>
        <translation>右クリックでアラートを追加</translation>
    </message>
    <message>
        <source>&amp;Tell A Friend</source>
        <translation>友だちに教える(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Contact Quobex Software</source>
        <translation>Quobex Software へのお問い合わせ(&amp;C)</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>&amp;More Info</source>
        <translation>詳しい情報(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Watch Price...</source>
        <translation>価格をウォッチ(&amp;W)...</translation>
    </message>
    <message>
        <source>Latest alerts</source>
        <translation>最新のアラート</translation>
    </message>
    <message>
        <source>Current alerts</source>
        <translation>現在のアラート</translation>
    </message>
    <message>
        <source>Product details</source>
        <translation>商品の詳細</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>A warning mark in the tree shows which alerts, and why.</source>
        <translation>ツリーの警告マークで、どのアラートがなぜ失敗したかがわかります。</translation>
    </message>
    <message>
        <source>&amp;Quobex</source>
        <translation>Quobex(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Show Current Alerts</source>
        <translation>現在のアラートを表示(&amp;S)</translation>
    </message>
    <message>
        <source>Check &amp;Alerts Now</source>
        <translation>今すぐアラートをチェック(&amp;A)</translation>
    </message>
    <message>
        <source>Check For &amp;Updates</source>
        <translation>アップデートを確認(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Notification Settings</source>
        <translation>通知の設定(&amp;N)</translation>
    </message>
    <message>
        <source>Store A&amp;ccount…</source>
        <translation>ストアアカウント(&amp;C)…</translation>
    </message>
    <message>
        <source>Exp&amp;ort…</source>
        <translation>エクスポート(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Import…</source>
        <translation>インポート(&amp;I)…</translation>
    </message>
    <message>
        <source>Send Usage &amp;Ping</source>
        <translation>利用状況を送信(&amp;P)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>Delete A&amp;lert</source>
        <translation>アラートを削除(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Delete Entry</source>
        <translation>項目を削除(&amp;D)</translation>
    </message>
    <message>
        <source>Alert &amp;Filters...</source>
        <translation>アラートのフィルター(&amp;F)...</translation>
    </message>
    <message>
        <source>&amp;Stop Watching</source>
        <translation>ウォッチを停止(&amp;S)</translation>
    </message>
    <message>
        <source>More Info</source>
        <translation>詳しい情報</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmSettings</name>
    <message>
        <source>Notification Settings</source>
        <translation>通知の設定</translation>
    </message>
    <message>
        <source>Play &amp;sound when new alerts are available</source>
        <translation>新しいアラートがあるときに音を鳴らす(&amp;S)</translation>
    </message>
    <message>
        <source>Show &amp;baloon when new alerts are available</source>
        <translation>新しいアラートがあるときにバルーンを表示する(&amp;B)</translation>
    </message>
    <message>
        <source>Show alerts &amp;window when new alerts are available</source>
        <translation>新しいアラートがあるときにアラートウィンドウを表示する(&amp;W)</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Check for new alerts &amp;every</source>
        <translation>新しいアラートをチェックする間隔(&amp;E)</translation>
    </message>
    <message>
        <source>hours.</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Keep &amp;latest</source>
        <translation>保持する最新アラート数(&amp;L)</translation>
    </message>
    <message>
        <source>alerts.</source>
        <translation>件</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Lan&amp;guage:</source>
        <translation>言語(&amp;G):</translation>
    </message>
    <message>
        <source>(from the next start)</source>
        <translation>(次回の起動から)</translation>
    </message>
    <message>
        <source>Quiet hours</source>
        <translation>サイレント時間</translation>
    </message>
    <message>
        <source>&amp;Quiet from</source>
        <translation>サイレント開始(&amp;Q)</translation>
    </message>
    <message>
        <source>until</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Channels (phone, mail, webhook)</source>
        <translation>チャンネル (スマートフォン、メール、Webhook)</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>削除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>テスト(&amp;T)</translation>
    </message>
    <message>
        <source>QUOBEX_NOTIFY_URLS sets the channels of this run.</source>
        <translation>この実行のチャンネルは QUOBEX_NOTIFY_URLS で指定されています。</translation>
    </message>
    <message>
        <source>Test: sent.</source>
        <translation>テスト: 送信しました。</translation>
    </message>
    <message>
        <source>Test: not delivered: %1.</source>
        <translation>テスト: 配信できませんでした: %1。</translation>
    </message>
    <message>
        <source>  -  failed %1: %2</source>
        <translation>  -  失敗 %1: %2</translation>
    </message>
    <message>
        <source>  -  delivered %1</source>
        <translation>  -  配信済み %1</translation>
    </message>
    <message>
        <source> (%1 waiting)</source>
        <translation> (%1 件待機中)</translation>
    </message>
    <message>
        <source>Added %1; OK keeps it.</source>
        <translation>%1 を追加しました。OK で保存されます。</translation>
    </message>
    <message>
        <source>Choose a channel, or type an address, to test.</source>
        <translation>テストするチャンネルを選ぶか、アドレスを入力してください。</translation>
    </message>
    <message>
        <source>Test: sending to %1 ...</source>
        <translation>テスト: %1 に送信しています...</translation>
    </message>
    <message>
        <source>Keep the addresses in a file only &amp;I can read</source>
        <translation>アドレスを自分だけが読めるファイルに保存する(&amp;I)</translation>
    </message>
    <message>
        <source>The channels cannot be kept in this window.</source>
        <translation>このウィンドウではチャンネルを保存できません。</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmStoreAccount</name>
    <message>
        <source>&amp;North America</source>
        <translation>北米(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Europe</source>
        <translation>ヨーロッパ(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Far East</source>
        <translation>極東(&amp;F)</translation>
    </message>
    <message>
        <source>North America</source>
        <translation>北米</translation>
    </message>
    <message>
        <source>Europe</source>
        <translation>ヨーロッパ</translation>
    </message>
    <message>
        <source>Far East</source>
        <translation>極東</translation>
    </message>
    <message>
        <source>&amp;United States</source>
        <translation>アメリカ合衆国(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Canada</source>
        <translation>カナダ(&amp;C)</translation>
    </message>
    <message>
        <source>United &amp;Kingdom</source>
        <translation>イギリス(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Germany</source>
        <translation>ドイツ(&amp;G)</translation>
    </message>
    <message>
        <source>F&amp;rance</source>
        <translation>フランス(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Japan</source>
        <translation>日本(&amp;J)</translation>
    </message>
    <message>
        <source>Store Account</source>
        <translation>ストアアカウント</translation>
    </message>
    <message>
        <source>Credentials</source>
        <translation>認証情報</translation>
    </message>
    <message>
        <source>Credential ID</source>
        <translation>認証 ID</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>シークレット</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>%1 credential ID</source>
        <translation>%1 の認証 ID</translation>
    </message>
    <message>
        <source>%1 secret</source>
        <translation>%1 のシークレット</translation>
    </message>
    <message>
        <source>%1 version</source>
        <translation>%1 のバージョン</translation>
    </message>
    <message>
        <source>2.%1 or 3.%1</source>
        <translation>2.%1 または 3.%1</translation>
    </message>
    <message>
        <source>Keep the secrets in a file readable only by &amp;me, not in the desktop&apos;s secret store</source>
        <translation>シークレットをデスクトップのキーリングではなく、自分だけが読めるファイルに保存する(&amp;M)</translation>
    </message>
    <message>
        <source>Partner tags</source>
        <translation>パートナータグ</translation>
    </message>
    <message>
        <source>%1 partner tag</source>
        <translation>%1 のパートナータグ</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>接続をテスト(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>キャンセル(&amp;A)</translation>
    </message>
    <message>
        <source>set by %1</source>
        <translation>%1 で設定済み</translation>
    </message>
    <message>
        <source>%1 (set by %2)</source>
        <translation>%1 (%2 で設定済み)</translation>
    </message>
    <message>
        <source>%1 is set: it is used instead of what is stored here.</source>
        <translation>%1 が設定されているため、ここに保存された値の代わりに使われます。</translation>
    </message>
    <message>
        <source>Quobex was started with %1 set: it is used instead of what is stored here.</source>
        <translation>Quobex は %1 が設定された状態で起動しました。ここに保存された値の代わりにそれが使われます。</translation>
    </message>
    <message>
        <source>Quobex was started with %1 set: they are used instead of what is stored here.</source>
        <translation>Quobex は %1 が設定された状態で起動しました。ここに保存された値の代わりにそれらが使われます。</translation>
    </message>
    <message>
        <source>Asking the store ...</source>
        <translation>ストアに問い合わせています...</translation>
    </message>
</context>
<context>
    <name>quobex::TfrmWatchPrice</name>
    <message>
        <source>Watch Price</source>
        <translation>価格のウォッチ</translation>
    </message>
    <message>
        <source>Tell me when &quot;%1&quot; gets here:</source>
        <translation>「%1」が次の条件を満たしたら知らせる:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>When it is &amp;back in stock</source>
        <translation>在庫が復活したとき(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Target price:</source>
        <translation>目標価格(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Drop since now (%):</source>
        <translation>現在からの値下がり率 (%)(&amp;D):</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>This product cannot be watched.</source>
        <translation>この商品はウォッチできません。</translation>
    </message>
    <message>
        <source>no</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>since the watch began</source>
        <translation>ウォッチ開始以来</translation>
    </message>
    <message>
        <source>in the last 90 days</source>
        <translation>過去 90 日間</translation>
    </message>
    <message>
        <source>ever recorded here</source>
        <translation>記録開始以来</translation>
    </message>
    <message>
        <source>A new &amp;lowest price:</source>
        <translation>新しい最安値(&amp;L):</translation>
    </message>
    <message>
        <source>Below its 90-day &amp;average (%):</source>
        <translation>90 日平均からの下落率 (%)(&amp;A):</translation>
    </message>
    <message>
        <source>Give a target price, a drop in percent, a lowest price, a percentage below the average or back in stock.</source>
        <translation>目標価格、値下がり率、最安値、平均からの下落率、在庫復活のいずれかを指定してください。</translation>
    </message>
    <message>
        <source>A percentage must be a whole number from 1 to 99.</source>
        <translation>割合は 1 から 99 までの整数で指定してください。</translation>
    </message>
</context>
<context>
    <name>quobex::UpdateFlow</name>
    <message>
        <source>This copy of Quobex cannot update itself: it was built without the key that checks an update.</source>
        <translation>この Quobex は自身をアップデートできません。アップデートを検証する鍵なしでビルドされています。</translation>
    </message>
    <message>
        <source>You have the latest version of Quobex (%1).</source>
        <translation>Quobex は最新バージョン (%1) です。</translation>
    </message>
    <message>
        <source>Quobex could not find out whether a new version is available. Please try again later.</source>
        <translation>新しいバージョンがあるかどうかを確認できませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>updater::InstallerDownload</name>
    <message>
        <source>This updater has no key to check the installer&apos;s signature with.</source>
        <translation>このアップデーターにはインストーラーの署名を検証する鍵がありません。</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 を作成できません: %2</translation>
    </message>
    <message>
        <source>The installer&apos;s signature could not be fetched: </source>
        <translation>インストーラーの署名を取得できませんでした: </translation>
    </message>
    <message>
        <source>The download did not end within the limit of %1 minutes and was given up.</source>
        <translation>ダウンロードが制限時間の %1 分以内に終わらなかったため中止しました。</translation>
    </message>
    <message>
        <source>The installer&apos;s signature names no version, so it may be an older one.</source>
        <translation>インストーラーの署名にバージョンがないため、古いものの可能性があります。</translation>
    </message>
    <message>
        <source>The installer is version %1, which is not later than this version (%2).</source>
        <translation>インストーラーのバージョン %1 は、このバージョン (%2) より新しくありません。</translation>
    </message>
    <message>
        <source>Cannot make a folder for starting the installer in %1.</source>
        <translation>%1 にインストーラー起動用のフォルダーを作成できません。</translation>
    </message>
    <message>
        <source>Cannot replace %1.</source>
        <translation>%1 を置き換えられません。</translation>
    </message>
    <message>
        <source>Cannot write the downloaded installer: %1</source>
        <translation>ダウンロードしたインストーラーを書き込めません: %1</translation>
    </message>
    <message>
        <source>The installer arrived incomplete.</source>
        <translation>インストーラーが不完全な状態で届きました。</translation>
    </message>
</context>
<context>
    <name>updater::ProgressDisplay</name>
    <message>
        <source>%1 seconds</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 KB/s</source>
        <translation>%1 KB/s</translation>
    </message>
    <message>
        <source>Downloading %1 bytes</source>
        <translation>%1 バイトをダウンロードしています</translation>
    </message>
</context>
<context>
    <name>updater::TfrmMainForm</name>
    <message>
        <source>Elapsed:</source>
        <translation>経過時間:</translation>
    </message>
    <message>
        <source>Remaining:</source>
        <translation>残り時間:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度:</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>初期化しています...</translation>
    </message>
    <message>
        <source>Quobex Updater could not start the installer: </source>
        <translation>Quobex アップデーターはインストーラーを起動できませんでした: </translation>
    </message>
    <message>
        <source>Update failed:<byte value="xd"/>
%1<byte value="xd"/>
Please run this updater again!</source>
        <translation>アップデートに失敗しました:<byte value="xd"/>
%1<byte value="xd"/>
もう一度アップデーターを実行してください。</translation>
    </message>
    <message>
        <source>Quobex Updater</source>
        <translation>Quobex アップデーター</translation>
    </message>
    <message>
        <source>Changes in this version</source>
        <translation>このバージョンの変更点</translation>
    </message>
</context>
</TS>
