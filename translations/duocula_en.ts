<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Über Duocula</source>
        <translation>About Duocula</translation>
    </message>
    <message>
        <source>Idee und Gestaltung: Duocula-Projekt</source>
        <translation>Idea and design: the Duocula project</translation>
    </message>
    <message>
        <source>Programmierung: Duocula-Projekt</source>
        <translation>Programming: the Duocula project</translation>
    </message>
    <message>
        <source>Tourtext: Duocula-Projekt</source>
        <translation>Tour text: the Duocula project</translation>
    </message>
    <message>
        <source>Weitere Informationen unter:</source>
        <translation>More information at:</translation>
    </message>
    <message>
        <source>Duocula darf in Lehre und Studium frei genutzt und weitergegeben werden.</source>
        <translation>Duocula may be used and passed on freely in teaching and study.</translation>
    </message>
    <message>
        <source> Bei Fragen bitte über</source>
        <translation> If you have questions, please contact</translation>
    </message>
    <message>
        <source>kontaktieren.</source>
        <translation>at any time.</translation>
    </message>
</context>
<context>
    <name>Autostereogram</name>
    <message>
        <source>Ein Autostereogramm von %1 × %2 Pixeln ist nicht möglich: jede Seite muss 1 bis %3 Pixel lang sein, das Bild darf höchstens %4 Pixel haben.</source>
        <translation>An autostereogram of %1 × %2 pixels is not possible: each side must be 1 to %3 pixels long, and the picture may have at most %4 pixels.</translation>
    </message>
    <message>
        <source>Die Tiefenkarte hat %1 Werte statt %2 × %3.</source>
        <translation>The depth map has %1 values instead of %2 × %3.</translation>
    </message>
    <message>
        <source>Für ein Autostereogramm von %1 × %2 Pixeln reicht der Speicher nicht.</source>
        <translation>There is not enough memory for an autostereogram of %1 × %2 pixels.</translation>
    </message>
</context>
<context>
    <name>AutostereogramDialog</name>
    <message>
        <source>Autostereogramm erzeugen</source>
        <translation>Make autostereogram</translation>
    </message>
    <message>
        <source>Quadrat</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Ring</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <source>Punktdichte:</source>
        <translation>Dot density:</translation>
    </message>
    <message>
        <source>Tiefenbereich:</source>
        <translation>Depth range:</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AutostereogramMaker</name>
    <message>
        <source>Autostereogramm erzeugen …</source>
        <translation>Make autostereogram …</translation>
    </message>
    <message>
        <source>Autostereogramm speichern …</source>
        <translation>Save autostereogram …</translation>
    </message>
</context>
<context>
    <name>CommandBars</name>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Bild Laden</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>Arbeitsfläche Speichern</source>
        <translation>Save workspace</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Horopter</source>
        <translation>Horopter</translation>
    </message>
    <message>
        <source>Fusion</source>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>Autostereogramm</source>
        <translation>Autostereogram</translation>
    </message>
    <message>
        <source>Stereogramm</source>
        <translation>Random-dot stereogram</translation>
    </message>
    <message>
        <source>Zeichnen</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Theoretischer Horopter</source>
        <translation>Theoretical horopter</translation>
    </message>
    <message>
        <source>Empirischer Horopter</source>
        <translation>Empirical horopter</translation>
    </message>
    <message>
        <source>Panumsches Areal</source>
        <translation>Panum&apos;s area</translation>
    </message>
    <message>
        <source>Fixationspunkt</source>
        <translation>Fixation point</translation>
    </message>
    <message>
        <source>Tour</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Über</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Anzeigen</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Hauptmenü</source>
        <translation>Main toolbar</translation>
    </message>
    <message>
        <source>Dateimenü</source>
        <translation>File toolbar</translation>
    </message>
    <message>
        <source>Beschriftung</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>Abbildungsebene</source>
        <translation>Image plane</translation>
    </message>
    <message>
        <source>E. Horopter</source>
        <translation>E. horopter</translation>
    </message>
    <message>
        <source>empirischer Horopter</source>
        <translation>empirical horopter</translation>
    </message>
    <message>
        <source>Linse</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>Retinaprojektion</source>
        <translation>Retinal projection</translation>
    </message>
    <message>
        <source>T. Horopter</source>
        <translation>T. horopter</translation>
    </message>
    <message>
        <source>theoretischer Horopter</source>
        <translation>theoretical horopter</translation>
    </message>
    <message>
        <source>(Vieth-Müller-Kreis)</source>
        <translation>(Vieth-Müller circle)</translation>
    </message>
    <message>
        <source>Projektion</source>
        <translation>Projection</translation>
    </message>
    <message>
        <source>Querdisparation</source>
        <translation>Transverse disparity</translation>
    </message>
    <message>
        <source>Tour starten</source>
        <translation>Start tour</translation>
    </message>
    <message>
        <source>Vollbild an/aus</source>
        <translation>Full screen on/off</translation>
    </message>
    <message>
        <source>&quot;Horopter Modus&quot;</source>
        <translation>Horopter mode</translation>
    </message>
    <message>
        <source>&quot;Fusions Modus&quot;</source>
        <translation>Fusion mode</translation>
    </message>
    <message>
        <source>&quot;Autostereogramm Modus&quot;</source>
        <translation>Autostereogram mode</translation>
    </message>
    <message>
        <source>&quot;Stereogramm Modus&quot;</source>
        <translation>Random-dot stereogram mode</translation>
    </message>
    <message>
        <source>Bild &quot;einfrieren&quot;</source>
        <translation>Freeze picture</translation>
    </message>
    <message>
        <source>Anzeige umschalten</source>
        <translation>Switch view</translation>
    </message>
    <message>
        <source>Grafik laden</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>Grafik speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Anzeige: Arbeitsfläche</source>
        <translation>View: Workspace</translation>
    </message>
    <message>
        <source>Modus: Keiner</source>
        <translation>Mode: None</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Alle (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)</source>
        <translation>All pictures (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)</translation>
    </message>
    <message>
        <source>JPEG-Grafikdatei (*.jpg *.jpeg)</source>
        <translation>JPEG image (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>Symbole (*.ico)</source>
        <translation>Icons (*.ico)</translation>
    </message>
    <message>
        <source>Erweiterte Metadateien (*.emf)</source>
        <translation>Enhanced metafiles (*.emf)</translation>
    </message>
    <message>
        <source>Metadateien (*.wmf)</source>
        <translation>Metafiles (*.wmf)</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
</context>
<context>
    <name>FreeGaze</name>
    <message>
        <source>%1 cm</source>
        <translation>%1 cm</translation>
    </message>
</context>
<context>
    <name>HoropterScene</name>
    <message>
        <source>1 Teilstrich = 1°</source>
        <translation>1 division = 1°</translation>
    </message>
    <message>
        <source>1 Teilstrich = %1′</source>
        <translation>1 division = %1′</translation>
    </message>
</context>
<context>
    <name>Interaction</name>
    <message>
        <source>Modus: Horopter</source>
        <translation>Mode: Horopter</translation>
    </message>
    <message>
        <source>Modus: Fusion</source>
        <translation>Mode: Fusion</translation>
    </message>
    <message>
        <source>Modus: Autostereogramm</source>
        <translation>Mode: Autostereogram</translation>
    </message>
    <message>
        <source>Modus: Stereogramm</source>
        <translation>Mode: Stereogram</translation>
    </message>
    <message>
        <source>Modus: Keiner</source>
        <translation>Mode: None</translation>
    </message>
    <message>
        <source>Dort stünde das Objekt hinter den Augen: kein Objekt gesetzt.</source>
        <translation>The object would stand behind the eyes there: no object placed.</translation>
    </message>
    <message>
        <source>Dort sehen nicht beide Augen das Objekt: kein Objekt gesetzt.</source>
        <translation>Not both eyes see the object there: no object placed.</translation>
    </message>
</context>
<context>
    <name>KeyBindings</name>
    <message>
        <source>Vollbild beenden</source>
        <translation>Leave full screen</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>de</source>
        <extracomment>The code of the language this translation is in.</extracomment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>MeasurementPanel</name>
    <message>
        <source>0′ (auf dem Horopter)</source>
        <translation>0′ (on the horopter)</translation>
    </message>
    <message>
        <source>gekreuzt</source>
        <translation>crossed</translation>
    </message>
    <message>
        <source>ungekreuzt</source>
        <translation>uncrossed</translation>
    </message>
    <message>
        <source>0,0° (Fovea)</source>
        <translation>0.0° (fovea)</translation>
    </message>
    <message>
        <source>nasal</source>
        <translation>nasal</translation>
    </message>
    <message>
        <source>temporal</source>
        <translation>temporal</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Vergenz am Objektpunkt P:</source>
        <translation>Vergence at object point P:</translation>
    </message>
    <message>
        <source>Vergenz am Fixationspunkt F:</source>
        <translation>Vergence at fixation point F:</translation>
    </message>
    <message>
        <source>Disparation von P:</source>
        <translation>Disparity of P:</translation>
    </message>
    <message>
        <source>Bild im linken Auge:</source>
        <translation>Image in the left eye:</translation>
    </message>
    <message>
        <source>Bild im rechten Auge:</source>
        <translation>Image in the right eye:</translation>
    </message>
    <message>
        <source>Abstand P von der Linsenlinie:</source>
        <translation>Distance of P from the lens line:</translation>
    </message>
    <message>
        <source>Abstand F von der Linsenlinie:</source>
        <translation>Distance of F from the lens line:</translation>
    </message>
    <message>
        <source>Verschmolzen:</source>
        <translation>Fused:</translation>
    </message>
    <message>
        <source>Verschiebung des Quadrats:</source>
        <translation>Shift of the square:</translation>
    </message>
    <message>
        <source>auf dem Bildschirm:</source>
        <translation>on the screen:</translation>
    </message>
    <message>
        <source>Disparation:</source>
        <translation>Disparity:</translation>
    </message>
    <message>
        <source>ergibt eine Tiefe von:</source>
        <translation>gives a depth of:</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source> (Toleranz %1°)</source>
        <translation> (tolerance %1°)</translation>
    </message>
    <message>
        <source> gekreuzt</source>
        <translation> crossed</translation>
    </message>
    <message>
        <source> ungekreuzt</source>
        <translation> uncrossed</translation>
    </message>
    <message>
        <source> Zellen</source>
        <translation> cells</translation>
    </message>
    <message>
        <source> Pixel</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source> vor dem Bild</source>
        <translation> in front</translation>
    </message>
    <message>
        <source> hinter dem Bild</source>
        <translation> behind</translation>
    </message>
    <message>
        <source>Bildschirm</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Hörsaal</source>
        <translation>Lecture hall</translation>
    </message>
    <message>
        <source>eigene Werte</source>
        <translation>own values</translation>
    </message>
    <message>
        <source>Maßstab:</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>Betrachtung:</source>
        <translation>Viewing:</translation>
    </message>
    <message>
        <source>Umgebung gesehen in:</source>
        <translation>Surround seen at:</translation>
    </message>
    <message>
        <source>Parallelblick</source>
        <translation>Parallel viewing</translation>
    </message>
    <message>
        <source>Kreuzblick</source>
        <translation>Cross-eyed viewing</translation>
    </message>
    <message>
        <source>Anaglyphe</source>
        <translation>Anaglyph</translation>
    </message>
    <message>
        <source> cm vor den Augen</source>
        <translation> cm from the eyes</translation>
    </message>
    <message>
        <source>– (Bilder weiter auseinander als die Augen)</source>
        <translation>– (pictures farther apart than the eyes)</translation>
    </message>
    <message>
        <source> vor der Umgebung</source>
        <translation> in front of the surround</translation>
    </message>
    <message>
        <source> hinter der Umgebung</source>
        <translation> behind the surround</translation>
    </message>
    <message>
        <source>geradeaus</source>
        <translation>straight ahead</translation>
    </message>
    <message>
        <source>%1° links</source>
        <translation>%1° left</translation>
    </message>
    <message>
        <source>%1° rechts</source>
        <translation>%1° right</translation>
    </message>
    <message>
        <source>Hering-Hillebrand-Abweichung H:</source>
        <translation>Hering–Hillebrand deviation H:</translation>
    </message>
    <message>
        <source>Abathische Distanz:</source>
        <translation>Abathic distance:</translation>
    </message>
    <message>
        <source>Objekte:</source>
        <translation>Objects:</translation>
    </message>
    <message>
        <source>10′, 30′, 60′</source>
        <translation>10′, 30′, 60′</translation>
    </message>
    <message>
        <source>Kurven gleicher Disparation:</source>
        <translation>Curves of equal disparity:</translation>
    </message>
    <message>
        <source>– (in jeder Entfernung gekrümmt)</source>
        <translation>– (curved at every distance)</translation>
    </message>
    <message>
        <source> (Grenze %1′)</source>
        <translation> (limit %1′)</translation>
    </message>
    <message>
        <source>Parallelblick: so nicht möglich, Kreuzblick wählen</source>
        <translation>Parallel viewing: not possible here, choose cross-eyed viewing</translation>
    </message>
    <message>
        <source>fein, scharf: 10′</source>
        <translation>fine, sharp: 10′</translation>
    </message>
    <message>
        <source>grob, unscharf: 60′</source>
        <translation>coarse, blurred: 60′</translation>
    </message>
    <message>
        <source>Dünne, scharfe Linien: in der Fovea 10′ zu jeder Seite, nach außen 7 % der Exzentrizität mehr</source>
        <translation>Thin, sharp lines: 10′ to either side in the fovea, and 7 % of the eccentricity more further out</translation>
    </message>
    <message>
        <source>Ein unscharfer Fleck mit 4° Periode: ein Viertel davon, 60′, oder die Grenze feiner Linien, wo diese größer ist</source>
        <translation>A blurred blob with a period of 4°: a quarter of it, 60′, or the limit of fine lines where that is larger</translation>
    </message>
    <message>
        <source>Abstand F von der Augenmitte:</source>
        <translation>Distance of F from the eyes’ midpoint:</translation>
    </message>
    <message>
        <source>Die Augenmitte liegt mitten zwischen den Drehpunkten beider Augen; die Richtung zählt von geradeaus.</source>
        <translation>The eyes’ midpoint lies halfway between the centres of rotation of the two eyes; the direction counts from straight ahead.</translation>
    </message>
    <message>
        <source>%1
auf dem Horopter (±%2)</source>
        <extracomment>%1 the disparity, %2 how close to zero it counts as on the horopter; two lines, to fit the panel&apos;s column.</extracomment>
        <translation>%1
on the horopter (±%2)</translation>
    </message>
    <message>
        <source>0,00° (Fovea)</source>
        <translation>0.00° (fovea)</translation>
    </message>
    <message>
        <source> (gleiche Disparation)</source>
        <translation> (same disparity)</translation>
    </message>
    <message>
        <source> (P näher)</source>
        <translation> (P nearer)</translation>
    </message>
    <message>
        <source> (P ferner)</source>
        <translation> (P farther)</translation>
    </message>
    <message>
        <source>zeigen</source>
        <translation>show</translation>
    </message>
    <message>
        <source>Q steht 5 cm hinter F und wird an seinem Punkt gezogen</source>
        <translation>Q stands 5 cm beyond F and is dragged by its point</translation>
    </message>
    <message>
        <source>Zweites Objekt Q:</source>
        <translation>Second object Q:</translation>
    </message>
    <message>
        <source>Disparation von Q:</source>
        <translation>Disparity of Q:</translation>
    </message>
    <message>
        <source>P relativ zu Q:</source>
        <translation>P relative to Q:</translation>
    </message>
    <message>
        <source>Seit P, Q gesetzt:</source>
        <translation>Since P, Q placed:</translation>
    </message>
    <message>
        <source>Wie sich die Disparationen geändert haben, seit P oder Q zuletzt gesetzt wurde und F sich seither bewegt hat</source>
        <translation>How the disparities have changed since P or Q was last placed and F has moved since</translation>
    </message>
    <message>
        <source>P %1, Q %2
P relativ zu Q %3</source>
        <translation>P %1, Q %2
P relative to Q %3</translation>
    </message>
    <message>
        <source>Entfernung von F (cm):</source>
        <translation>Distance of F (cm):</translation>
    </message>
    <message>
        <source>10 cm bis 3 m</source>
        <translation>10 cm to 3 m</translation>
    </message>
    <message>
        <source>%1 cm</source>
        <translation>%1 cm</translation>
    </message>
    <message>
        <source>Abathische Distanz</source>
        <translation>Abathic distance</translation>
    </message>
    <message>
        <source>Augenabstand / H: dort ist der gemessene Horopter gerade</source>
        <translation>eye separation / H: there the measured horopter is straight</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>0° = geradeaus, negativ = nach links</source>
        <translation>0° = straight ahead, negative = to the left</translation>
    </message>
    <message>
        <source>Richtung von F (°):</source>
        <translation>Direction of F (°):</translation>
    </message>
    <message>
        <source>Derselbe Wert wie unter „Maßstab …“</source>
        <translation>The same value as in “Scale …”</translation>
    </message>
    <message>
        <source>Augenabstand (mm):</source>
        <translation>Eye separation (mm):</translation>
    </message>
    <message>
        <source>– (F seither nicht bewegt)</source>
        <translation>– (F not moved since)</translation>
    </message>
</context>
<context>
    <name>MeasurementsControl</name>
    <message>
        <source>Messwerte</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Maßstab …</source>
        <translation>Scale …</translation>
    </message>
    <message>
        <source>Spur speichern …</source>
        <translation>Save trace …</translation>
    </message>
    <message>
        <source>Zufallspunktpaar betrachten</source>
        <translation>Viewing the random-dot pair</translation>
    </message>
    <message>
        <source>Parallelblick</source>
        <translation>Parallel viewing</translation>
    </message>
    <message>
        <source>Kreuzblick</source>
        <translation>Cross-eyed viewing</translation>
    </message>
    <message>
        <source>x_px,y_px,x_cm,y_cm,vergenz_grad,disparation_bogenminuten</source>
        <extracomment>The exported trace&apos;s column names: no blanks, words joined by underscores.</extracomment>
        <translation>x_px,y_px,x_cm,y_cm,vergence_deg,disparity_arcmin</translation>
    </message>
</context>
<context>
    <name>ScaleDialog</name>
    <message>
        <source>Maßstab</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Augenabstand (mm):</source>
        <translation>Eye separation (mm):</translation>
    </message>
    <message>
        <source>Betrachtungsabstand (cm):</source>
        <translation>Viewing distance (cm):</translation>
    </message>
    <message>
        <source>Pixelabstand (mm):</source>
        <translation>Pixel pitch (mm):</translation>
    </message>
    <message>
        <source>Bildschirm</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Hörsaal</source>
        <translation>Lecture hall</translation>
    </message>
    <message>
        <source>eigene Werte</source>
        <translation>own values</translation>
    </message>
</context>
<context>
    <name>TourStaging</name>
    <message>
        <source>Im Parallelblick lassen sich die Bilder hier nicht verschmelzen: Sie stehen auf diesem Bildschirm weiter auseinander als die Augen. Schauen Sie im Kreuzblick (Kontextmenü „Anzeigen“, „Zufallspunktpaar betrachten“, „Kreuzblick“).</source>
        <translation>Viewed in parallel, the pictures cannot be fused here: on this screen they stand farther apart than the eyes. Use cross-eyed viewing (context menu “View”, “Viewing the random-dot pair”, “Cross-eyed viewing”).</translation>
    </message>
</context>
<context>
    <name>TourWindow</name>
    <message>
        <source>Tour</source>
        <translation>Tour</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Nochmal versuchen!</source>
        <translation>Try again!</translation>
    </message>
    <message>
        <source>Das ist leider die falsche Antwort :(</source>
        <translation>That is not the right answer.</translation>
    </message>
    <message>
        <source>Tour aufklappen</source>
        <translation>Unfold the tour</translation>
    </message>
    <message>
        <source>Tour zuklappen</source>
        <translation>Fold the tour up</translation>
    </message>
    <message>
        <source>Hilfe zur Tour</source>
        <translation>Tour help</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Richtig!</source>
        <translation>Right!</translation>
    </message>
    <message>
        <source>Das ist die richtige Antwort. »&gt;&gt;« geht weiter.</source>
        <translation>That is the right answer. “&gt;&gt;” goes on.</translation>
    </message>
    <message>
        <source>So benutzen Sie die Tour:

»&gt;&gt;« zeigt die nächste Seite. Stellt eine Seite eine Frage, prüft »&gt;&gt;« die gewählte Antwort: Das Fenster sagt, warum eine falsche Antwort falsch ist, oder dass die richtige Antwort richtig ist; dann geht es mit »&gt;&gt;« weiter.
»&lt;&lt;« zeigt die Seite davor.
Die Tasten Bild ab, Pfeil rechts und Leertaste (auch die eines Präsentations-Klickers) wirken wie »&gt;&gt;«, Bild auf und Pfeil links wie »&lt;&lt;«. Keine dieser Tasten beendet die Tour.
»Abbrechen« (%1) beendet die Tour; wird sie wieder gestartet, geht sie auf dieser Seite weiter.
Der Pfeil oben rechts klappt das Fenster zu einer schmalen Leiste zusammen und wieder auf.
An seiner Titelzeile lässt sich das Fenster mit der Maus verschieben.</source>
        <translation>How to use the tour:

“&gt;&gt;” shows the next page. When a page asks a question, “&gt;&gt;” checks the chosen answer: the window says why a wrong answer is wrong, or that the right answer is right; then “&gt;&gt;” goes on.
“&lt;&lt;” shows the page before.
The keys Page Down, Right arrow and Space (also those of a presentation clicker) do what “&gt;&gt;” does, Page Up and Left arrow what “&lt;&lt;” does. None of these keys ends the tour.
“Cancel” (%1) ends the tour; started again, it goes on at this page.
The arrow at the top right folds the window up to a narrow strip and out again.
Drag the window by its title line to move it.</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>Augenabstand</source>
        <translation>eye separation</translation>
    </message>
    <message>
        <source>Betrachtungsabstand</source>
        <translation>viewing distance</translation>
    </message>
    <message>
        <source>Pixelabstand</source>
        <translation>pixel pitch</translation>
    </message>
    <message>
        <source>Der %1 muss eine Zahl zwischen %2 und %3 %4 sein; der bisherige Wert bleibt.</source>
        <translation>The %1 must be a number between %2 and %3 %4; the previous value stays.</translation>
    </message>
    <message>
        <source>Die Einstellungen können nicht aus %1 gelesen werden: Das ist keine gewöhnliche Datei. Duocula beginnt mit den Voreinstellungen und merkt sich in dieser Sitzung keine Wahl.</source>
        <translation>The settings cannot be read from %1: it is not a regular file. Duocula starts with its defaults and remembers no choice in this session.</translation>
    </message>
</context>
<context>
    <name>ViewOptions</name>
    <message>
        <source>Kontrastreich</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>Anaglyphe (rot/cyan)</source>
        <translation>Anaglyph (red/cyan)</translation>
    </message>
    <message>
        <source>Fusionshilfen</source>
        <translation>Fusion guides</translation>
    </message>
    <message>
        <source>Freier Blick</source>
        <translation>Free gaze</translation>
    </message>
</context>
<context>
    <name>WorkspaceArea</name>
    <message>
        <source>Anzeige: Bildbetrachter</source>
        <translation>View: Picture viewer</translation>
    </message>
    <message>
        <source>Anzeige: Arbeitsfläche</source>
        <translation>View: Workspace</translation>
    </message>
</context>
<context>
    <name>ZoomControl</name>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Einpassen</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom out</translation>
    </message>
</context>
</TS>
